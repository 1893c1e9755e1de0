Sub Count()
For i = 1 To 3
x = i
10: Next i
y = 1
For i = 1 To 3
L1: Next i
y = 2
End Sub