Sub Main()
    c = 3 : d = 4
End Sub
