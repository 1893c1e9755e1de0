Sub Main()
If x Then 100 Else 200
100 y = 1
200 y = 2
End Sub
