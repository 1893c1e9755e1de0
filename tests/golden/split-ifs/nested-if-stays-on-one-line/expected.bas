Sub Main()
If a Then
    If b Then c Else d
End If
End Sub
