Sub Main()
		a = 1:	b = 2
End Sub
