Sub Main()
	x = 1
		y =	2
	' note
End Sub
