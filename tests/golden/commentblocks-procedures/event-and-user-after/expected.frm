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
'Event: cmdOK_Click
    Helper 1
End Sub

Public Function Helper(ByVal n As Integer) As Integer
'Procedure: Helper
'Comments: >> 
    Helper = n * 2
End Function
