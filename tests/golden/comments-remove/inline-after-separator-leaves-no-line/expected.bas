Attribute VB_Name = "M"

Sub A()
    x = Remove(1)
    y = 2
End Sub
