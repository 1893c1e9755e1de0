Sub Main()
If x Then
  While y
    y = y - 1
  Wend
End If
End Sub
