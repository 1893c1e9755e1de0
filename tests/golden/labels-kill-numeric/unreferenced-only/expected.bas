Sub Main()
10 x = 1
 If x Then 40
 GoTo 10
40 y = 2
 On Error GoTo 10
End Sub
