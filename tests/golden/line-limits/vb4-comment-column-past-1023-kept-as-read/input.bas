Attribute VB_Name = "Limits"
Sub A()
    x = 1 ' note
    y = 2
End Sub
