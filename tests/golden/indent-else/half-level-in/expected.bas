Sub Main()
For i = 1 To 2
   If a Then
      b = 1
    ElseIf c Then
      b = 2
    Else
      b = 3
   End If
Next
End Sub
