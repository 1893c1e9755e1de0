Attribute VB_Name = "Module1"
Dim a As Integer

Sub Main()
    a = 1
End Sub
