Sub Main()
Select Case x
Case 1
z = 1
End Select
End Sub
