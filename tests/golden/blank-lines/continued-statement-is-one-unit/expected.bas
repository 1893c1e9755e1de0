Sub Main()

    If a = 1 And _
       b = 2 Then

        c = 3
    End If
End Sub
