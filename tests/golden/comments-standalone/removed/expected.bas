Sub Main()
x = 1 ' kept
End Sub
