Attribute VB_Name = "M"
Sub A()
    x = Remove(1): Rem note
    y = 2: ' note
End Sub
