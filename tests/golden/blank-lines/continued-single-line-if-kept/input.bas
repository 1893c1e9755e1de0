Sub Main()
    If a Then b = 1 + _
        2
    c = 3
End Sub
