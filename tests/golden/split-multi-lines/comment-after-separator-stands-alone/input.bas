Attribute VB_Name = "Modes"
Sub Pick(x As String, y As Integer)
    Select Case x
        Case "T": ' the test mode
            y = 1
        Case Else: y = 2: ' any other
    End Select
    y = y + 1: Rem one more
    If y > 3 Then y = 3: ' at most three
End Sub
