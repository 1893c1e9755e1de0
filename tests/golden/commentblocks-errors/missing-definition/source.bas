Option Explicit

Function Twice (n As Integer) As Integer
    Twice = n * 2
End Function
