Attribute VB_Name = "Rates"
Sub ReadRates()
10  On Error GoTo 900
    For i = 1 To 3
50      If EOF(f) Then Exit For
Again:  Line Input #f, l$
        If l$ = "" Then
60          GoTo Again
70      Else
            Total = Total + Val(l$)
80      End If
90  Next i
    Select Case Total
    Case 0
100     Total = 1
110 Case Else
    End Select
    Exit Sub
900 Resume Next
End Sub
