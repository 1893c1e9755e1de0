Sub Main()
x = 1
If x Then
End If
' line kept
End Sub
