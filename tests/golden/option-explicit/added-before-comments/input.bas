Attribute VB_Name = "Module1"
' Module comment
Dim a As Integer
