Attribute VB_Name = "m"
Sub T()
    ' first _
    ' second
    x = 1
    y = 2 ' note _
    ' more
    z = 3
End Sub
