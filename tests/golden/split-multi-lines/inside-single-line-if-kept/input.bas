Sub Main()
If a Then b = 1: c = 2
End Sub
