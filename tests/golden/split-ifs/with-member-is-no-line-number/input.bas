Attribute VB_Name = "M"
Sub T(a As Boolean)
    Dim b As Integer
    With Me
        If a Then .Caption = "x"
        If a Then b = 1 Else .Tag = "y"
    End With
End Sub
