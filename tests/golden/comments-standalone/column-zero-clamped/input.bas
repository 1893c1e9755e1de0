Attribute VB_Name = "Module1"
Sub Main()
    ' head
    x = 1
End Sub
