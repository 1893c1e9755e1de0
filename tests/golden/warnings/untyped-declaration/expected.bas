Dim a
Dim b As Integer
Dim c%
Dim d

Sub Main()
    Dim x
    Dim y
End Sub
