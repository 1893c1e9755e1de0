Attribute VB_Name = "Module1"
'Module Module1.bas
'by Ann of Acme

' Helpers for the report
Option Explicit

Sub Main()
    Dim a As Integer
End Sub
