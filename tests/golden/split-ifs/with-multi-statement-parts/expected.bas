Sub Main()
If a Then
    b = 1
    c = 2
Else
    d = 3
End If
End Sub
