Sub Main()
    GoTo 10
10 End Sub
