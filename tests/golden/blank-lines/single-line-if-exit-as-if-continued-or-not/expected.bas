Attribute VB_Name = "M"

Sub A()

x = 0

If x = 0 Then Exit Sub

x = 1

If x = _
    1 Then Exit Sub

x = 2
End Sub
