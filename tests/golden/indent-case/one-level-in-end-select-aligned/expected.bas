Sub Main()
Select Case x
    Case 1
        Select Case y
            Case 2
                z = 1
        End Select
    Case Else
        z = 2
End Select
w = 1
End Sub
