Attribute VB_Name = "modB"
Sub T()
    ' old code follows _

    x = 1
    y = 2 ' trailing _

    z = 3
End Sub
