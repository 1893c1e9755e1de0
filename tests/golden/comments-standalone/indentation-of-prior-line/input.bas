Sub Main()
If a Then
b = 1
' after b
End If
End Sub
