Sub Main()
x = 123456 ' c
End Sub
