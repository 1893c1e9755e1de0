Sub Main()
If a Then
' before b
b = 1
End If
End Sub
