Sub Main()
10: x = 1
End Sub
