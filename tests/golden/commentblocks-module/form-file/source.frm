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
    Unload Me
End Sub
