Dim a As Integer
Private abc As Long
Type Point
    x As Integer
    ' y As Integer
End Type
Sub Main()
    Open f For Input As #1
    v = rs!Type
End Sub
