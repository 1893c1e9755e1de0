Sub Main()
    Dim i As Integer

    For i = 1 To 3
        Debug.Print i
    Next i


    If i > 3 Then
        i = 0
    End If
End Sub
Sub Other()
End Sub
