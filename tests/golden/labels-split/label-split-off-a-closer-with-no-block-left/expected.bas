Attribute VB_Name = "Stock"

Sub Count()
50
For i = 1 To 3
    60
    With gItems(i)
    160
    n = n + .OnHand
End With
170
Next i
180
Total = n
End Sub
