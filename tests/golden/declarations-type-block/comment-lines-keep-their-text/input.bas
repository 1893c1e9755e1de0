Type Point
    ' the x part
    x As Integer ' x
End Type
Sub Main()
    v = rs!Type ' kind
End Sub
