Sub Main()
If a Then
    b
Else
    c
End If
    If x Then
        Exit Sub
    End If
End Sub
