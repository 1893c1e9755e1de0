Sub A()

    x = 0

    If Index < 1 Or _
        Index > _
        LineCount Then _
        Exit Sub
    If a > _
        b Then Exit Sub
    x = 1
End Sub
