Function Total(a As Integer) As Integer
    Debug.Print "Entering Total"
    Total = a * 2 ' double
    Debug.Print "Leaving Total"
End Function ' Total

Sub SubTotal()
    Debug.Print "Entering SubTotal"
    Exit Sub
    Debug.Print "Leaving SubTotal"
End Sub

Property Get Value() As Integer
    Debug.Print "Entering Value"
    Value = 1
    Debug.Print "Leaving Value"
End Property

Property Let Value(v As Integer)
    Debug.Print "Entering Value"
    Debug.Print "Leaving Value"
End Property

Private Sub Form_Load()
    Debug.Print "Event Form_Load entered"
    Debug.Print "Event Form_Load done"
End Sub
