Sub Main()
Retry:
x = 1 + _
    2
End Sub
