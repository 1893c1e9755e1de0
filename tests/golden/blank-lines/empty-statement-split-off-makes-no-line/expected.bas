Attribute VB_Name = "M"

Sub Check()
If cboMes.ListIndex = -1 Then
  MsgBox "Pick a month."
  cboMes.SetFocus
  Exit Sub
End If
x = 1
y = 2
End Sub
