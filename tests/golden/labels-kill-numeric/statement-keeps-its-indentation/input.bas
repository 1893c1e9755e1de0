Attribute VB_Name = "Nums"
Sub Count()
10 For i = 1 To 3
20 If i > 1 Then
30 Beep
40 End If
50 Next i
End Sub
