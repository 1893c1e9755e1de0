Attribute VB_Name = "Rates"
Sub ReadRates()
10  On Error GoTo 900
    For i = 1 To 3
50      If EOF(f) Then Exit For Else n = n + 1
57
60  Next i
    Exit Sub
900 Resume Next
End Sub
