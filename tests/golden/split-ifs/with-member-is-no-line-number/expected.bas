Attribute VB_Name = "M"

Sub T(a As Boolean)
    Dim b As Integer
    With Me
        If a Then
            .Caption = "x"
        End If
        If a Then
            b = 1
        Else
            .Tag = "y"
        End If
    End With
End Sub
