Attribute VB_Name = "Nums"

Sub Count()
    For i = 1 To 3
        If i > 1 Then
            Beep
        End If
    Next i
End Sub
