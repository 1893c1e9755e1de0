Sub Main()
    x = aaaa + bbbb + cccc + dddd
    y = aaaa + bbbb + cccc + dddd
End Sub
