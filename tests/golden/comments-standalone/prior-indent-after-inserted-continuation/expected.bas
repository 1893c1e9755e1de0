Attribute VB_Name = "Module1"

Private Sub _
  txtSearch_KeyPress(KeyAscii As Integer, _
  ByVal Shift As Integer)
' wildcards typed by hand are dropped
If KeyAscii = 42 Then KeyAscii = 0
End Sub
