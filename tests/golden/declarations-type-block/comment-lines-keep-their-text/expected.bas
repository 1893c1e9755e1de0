Type Point
    ' the x part
    x As Integer
End Type

Sub Main()
    v = rs!Type
End Sub
