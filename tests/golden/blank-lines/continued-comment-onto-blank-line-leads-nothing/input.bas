Attribute VB_Name = "M"
Sub A()
    x = 1 & _
        "a"
    ' & "b" _

    
    If x Then
        y = 1
    End If
End Sub
