Dim a As Integer
End Sub
