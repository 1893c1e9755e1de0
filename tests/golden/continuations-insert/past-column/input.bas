Sub Main()
    x = aaaa + bbbb + cccc + dddd
End Sub
