VERSION 4.00
Begin VB.Form Form1
   Caption         =   "Form1"
   Begin VB.CommandButton cmdOK
      Caption         =   "OK"
   End
End
Attribute VB_Name = "Form1"
Option Explicit

Private Sub cmdOK_Click()
    Helper 1
End Sub

Public Function Helper(ByVal n As Integer) As Integer
    Helper = n * 2
End Function
