Sub Main()
    If a Then
        b = 1
    End If

    c = 3
End Sub

