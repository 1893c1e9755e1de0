Dim a, b As Integer
Dim c%, d
Sub Main()
    Dim x, y
End Sub
