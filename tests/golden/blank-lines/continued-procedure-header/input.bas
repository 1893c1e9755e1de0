Dim a As Integer
Public Function Foo(x As Integer, _
                    y As Integer) As Integer
    Foo = x + y
End Function
