VERSION 2.00
Begin Form Form1
   Caption         =   "Form1"
End
Option Explicit

Sub Form_Load ()
End Sub
