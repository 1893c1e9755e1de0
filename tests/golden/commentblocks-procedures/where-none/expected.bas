Attribute VB_Name = "Module1"
Option Explicit

Private Sub cmdOK_Click()
    Helper 1
End Sub

Public Function Helper(ByVal n As Integer) As Integer
    Helper = n * 2
End Function
