Attribute VB_Name = "Totals"

Sub Sum(n As Integer)
n = 0
For i = 1 To 3
    n = n + i
Next i
Debug.Print n
End Sub
