Sub Main()
    x = 1 + _
        2
End Sub
