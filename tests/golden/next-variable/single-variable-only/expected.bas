Sub Main()
For i = 1 To 2
For j = 1 To 2
Next j, i
For k = 1 To 2
Next ' loop
For m = 1 To 2
Next: x = 1
End Sub
