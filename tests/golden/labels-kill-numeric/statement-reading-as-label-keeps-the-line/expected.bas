Attribute VB_Name = "Steps"

Sub Run(x As Integer)
    x = 0
    Refresh
    20  Refresh: x = 1
    If x Then
        x = 2
    End If
End Sub
