Attribute VB_Name = "Rates"

Sub ReadRates()
On Error GoTo 900
For i = 1 To 3
    If EOF(f) Then
        Exit For
    Else
        n = n + 1
    End If

Next
Exit Sub
900 Resume Next
End Sub
