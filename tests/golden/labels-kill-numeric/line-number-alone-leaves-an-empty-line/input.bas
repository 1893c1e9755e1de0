Attribute VB_Name = "Rates"
Sub ReadRates()
10  On Error GoTo 900
    For i = 1 To 3
        n = n + 1
57
    Next i
    Exit Sub
900 Resume Next
End Sub
