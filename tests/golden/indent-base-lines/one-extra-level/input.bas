Option Explicit
Dim m As Integer
Sub Main()
x = 1
If x Then
y = 2
End If
End Sub
