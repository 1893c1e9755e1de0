Dim a
Dim b As Integer
Private m(1, 2) As Long
Private n%

Sub Main()
    Dim i As Integer: Print #1, i
End Sub
