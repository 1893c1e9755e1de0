Attribute VB_Name = "M"
Sub A()
    If a Then
      Retry:  x = x + 1
    End If
End Sub
