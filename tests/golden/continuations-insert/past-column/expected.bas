Sub Main()
    x = aaaa + bbbb + _
        cccc + dddd
End Sub
