Attribute VB_Name = "M"

Public Function HitTest(ByVal X As Long) As Boolean
' nothing to do off screen
  If X < 0 Then
    Exit Function
  End If
  ' inside
  HitTest = True
End Function
