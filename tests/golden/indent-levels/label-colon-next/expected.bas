Sub Count()
For i = 1 To 3
    x = i
10: Next i
y = 1
For i = 1 To 3
20 Next i
y = 2
For i = 1 To 3
L1: Next i
y = 3
If y Then
30: End If
y = 4
End Sub
