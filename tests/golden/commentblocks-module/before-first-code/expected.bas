Attribute VB_Name = "Module1"
'***** VELDRANE SPRUCER ********************************
'Module1.bas        By: Ann       Date: 12-21-2026
'Comments:  >> 
'  
'  
'***** VELDRANE SPRUCER ********************************
' Helpers for the report
Option Explicit

Sub Main()
    Dim a As Integer
End Sub
