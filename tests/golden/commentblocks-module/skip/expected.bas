Attribute VB_Name = "Module1"
' Helpers for the report
Option Explicit

Sub Main()
    Dim a As Integer
End Sub
