Sub Main()
    If ierror Then
        End
    End If

    If ierror > 1 Then
        End
    Else
        x = 1
    End If

    y = 2
End Sub

