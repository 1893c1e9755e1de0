Attribute VB_Name = "Spacing"

Sub Tidy(a As Integer, b As Boolean)

    a = 0
    If b Then

        a = 1
    End If

    a = a + 1
    If b Then

        If a > 1 Then

            a = 2
        Else
            a = 3
        End If

    End If

    a = a + 1
    If b Then

        a = 1
        For a = 1 To 3

            Debug.Print a
        Next a

    Else
        a = 4
    End If

    a = a + 1
End Sub

