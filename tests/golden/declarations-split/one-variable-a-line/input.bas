Dim a, b As Integer
Private m(1, 2) As Long, n%
Sub Main()
    Dim i As Integer: Print #1, i
End Sub
