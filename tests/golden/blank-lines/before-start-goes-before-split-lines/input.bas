Sub Main()
    x = 1
    For i = 1 To 2: y = i: Next i
End Sub
