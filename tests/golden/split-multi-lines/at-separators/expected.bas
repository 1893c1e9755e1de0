Sub Main()
    a = 1
    b = 2
Retry: e = 5
       f = 6
    Foo x:=1
    g = 7
End Sub
