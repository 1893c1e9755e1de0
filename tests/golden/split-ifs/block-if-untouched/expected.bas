Sub Main()
If a Then ' note
b = 1
End If
End Sub
