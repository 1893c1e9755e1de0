Sub Main()
    x = 1 + 2 + 3
    Call Foo(a, b)
End Sub
