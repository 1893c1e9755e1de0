Sub Main()
    Dim i As Integer
    Print #1, i, j
End Sub
