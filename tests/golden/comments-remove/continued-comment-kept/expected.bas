Attribute VB_Name = "M"

Sub A()
    ' first part of comment _
    continued comment text here
    x = 1 ' inline comment _
        still comment
    y = 2
End Sub
