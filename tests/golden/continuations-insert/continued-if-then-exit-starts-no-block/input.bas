Sub A()
    x = 0
    If Index < 1 Or Index > LineCount Then Exit Sub
    If a > _
        b Then Exit Sub
    x = 1
End Sub
