Sub Main()
10 x = 1
20 If x Then 40
30 GoTo 10
40 y = 2
50 On Error GoTo 10
End Sub
