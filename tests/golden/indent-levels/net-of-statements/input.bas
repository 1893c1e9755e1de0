Sub Totals()
If a Then
x = 1: End If
y = 1
For i = 1 To 2
For j = 1 To 2
x = 1: Next j, i
y = 2
For i = 1 To 3: Next: x = 1
y = 3
If a Then: b: End If
If a Then b = 1
If a Then For j = 1 To 2: s = s + j: Next
Do: x = x + 1: Loop Until x > 3
With o: .A = 1: End With
y = 4
x = 1: For j = 1 To 2
y = j
Next
z = 1
End Sub