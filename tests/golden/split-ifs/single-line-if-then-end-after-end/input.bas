Sub Main()
    If ierror Then End
    If ierror > 1 Then End Else x = 1
    y = 2
End Sub
