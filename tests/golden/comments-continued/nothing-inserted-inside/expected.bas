Attribute VB_Name = "modB"

Sub T()
    x = 0 ' disabled: _
    If x Then Beep

    If y Then
        y = 0
    End If ' old: _
    y = 5

End Sub

