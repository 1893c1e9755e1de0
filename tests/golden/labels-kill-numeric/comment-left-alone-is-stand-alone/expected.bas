Attribute VB_Name = "Totals"

Sub Sum(n As Integer)
n = 0
For i = 1 To 3
    ' add the next one
    n = n + i
Next i
' done
Debug.Print n
End Sub
