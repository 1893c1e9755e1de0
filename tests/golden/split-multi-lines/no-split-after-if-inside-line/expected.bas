Sub Main()
x = 1
If a Then b = 2: c = 3
End Sub
