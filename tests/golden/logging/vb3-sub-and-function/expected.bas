Sub Form_Load ()
    Debug.Print "Event Form_Load entered"
    x = 1
    Debug.Print "Event Form_Load done"
End Sub

Function Twice (n As Integer) As Integer
    Debug.Print "Entering Twice"
    Twice = n * 2
    Debug.Print "Leaving Twice"
End Function
