Sub Main()
    If a Then b = 1

    c = 3
End Sub
