Function Total(a As Integer) As Integer
    Total = a * 2 ' double
End Function ' Total

Sub SubTotal()
    Exit Sub
End Sub

Property Get Value() As Integer
    Value = 1
End Property

Property Let Value(v As Integer)
End Property

Private Sub Form_Load()
End Sub
