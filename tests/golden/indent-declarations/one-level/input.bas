Dim m As Integer
Private Const C = 1
Sub Main()
Dim a As Integer
If a Then
Static b As Long
End If
End Sub
