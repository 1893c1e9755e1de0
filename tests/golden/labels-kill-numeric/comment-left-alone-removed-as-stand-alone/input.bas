Attribute VB_Name = "Totals"
Sub Sum(n As Integer)
10  n = 0
    For i = 1 To 3
20      ' add the next one
        n = n + i
    Next i
30 ' done
    Debug.Print n
End Sub
