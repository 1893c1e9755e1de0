Sub Main()
Select Case x
    Case 1
        y = 1
    Case Else
        y = 2
End Select
If a Then
    b = 1
Else
    b = 2
End If
With Me
    .Caption = "x"
End With
z = 3
End Sub
