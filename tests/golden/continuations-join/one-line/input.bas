Sub Main()
    x = 1 + _
        2 + _
  3
    Call Foo(a, _
             b)
End Sub
