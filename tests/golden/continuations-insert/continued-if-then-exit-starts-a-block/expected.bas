Sub A()

    x = 0

    If Index < 1 Or _
        Index > _
        LineCount Then _
        Exit Sub

    If a > _
        b Then Exit Sub

    If m = 1 And _
        dd = 1 Then y = True: Exit Sub

    If Count >= _
        Limit Then Remove 1      ' drop the oldest

    x = 1
End Sub
