Sub Main()
Select Case x
  Case 1
    y = 1
End Select
If a Then
    b = 1
  Else
    b = 2
End If
End Sub
