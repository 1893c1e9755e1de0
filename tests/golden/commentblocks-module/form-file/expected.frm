VERSION 4.00
Begin VB.Form Form1
   Caption         =   "Form1"
   Begin VB.CommandButton cmdOK
      Caption         =   "OK"
   End
End
Attribute VB_Name = "Form1"
'***** VELDRANE SPRUCER ********************************
'Module1.frm        By: Ann       Date: 12-21-2026
'Comments:  >> 
'  
'  
'***** VELDRANE SPRUCER ********************************
Option Explicit

Private Sub cmdOK_Click()
    Unload Me
End Sub
