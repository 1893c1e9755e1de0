Dim m As Integer

Sub Main()
Dim a As Integer
a = 1
End Sub
