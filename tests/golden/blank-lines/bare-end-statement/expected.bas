Sub Main()
    If ierror Then
        End

    End If

    Select Case ierror
        Case 1
            End

    End Select

    x = 1
    End
    y = 2

End Sub

