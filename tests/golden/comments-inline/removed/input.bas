Sub Main()
x = 1 ' c
If x Then ' d
End If
' line kept
End Sub
