Dim m As Integer
Sub Main()
      x = 1
  If x Then
y = 2
  Else
y = 3
  End If
  For i = 1 To 3
Do While i
  i = i - 1
  Loop
  Next i
With Me
.Caption = "x"
End With
End Sub
