Sub Form_Load ()
    x = 1
End Sub

Function Twice (n As Integer) As Integer
    Twice = n * 2
End Function
