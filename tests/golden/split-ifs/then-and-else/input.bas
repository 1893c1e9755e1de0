Sub Main()
If a Then b Else c
    If x Then Exit Sub
End Sub
