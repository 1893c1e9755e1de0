Dim a As Integer

Public Function Foo(x As Integer, _
                    y As Integer) As Integer

    Debug.Print "Entering Foo"
    Foo = x + y
    Debug.Print "Leaving Foo"
End Function
