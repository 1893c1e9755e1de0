Sub Main()
    If x Then
        y = 2
    End If
    ' note
End Sub
