Attribute VB_Name = "Rates"

Sub ReadRates()
On Error GoTo 900
For i = 1 To 3
    n = n + 1

Next i
Exit Sub
900 Resume Next
End Sub
