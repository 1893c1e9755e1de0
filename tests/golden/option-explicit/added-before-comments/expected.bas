Attribute VB_Name = "Module1"
Option Explicit
' Module comment
Dim a As Integer
