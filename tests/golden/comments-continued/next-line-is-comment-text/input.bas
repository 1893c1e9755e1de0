Attribute VB_Name = "modB"
Sub T()
    ' disabled: _
    If x Then Beep: Beep
    x = 0 ' old: _
    For i = 1 To 3: Beep: Next i
    Dim a, b
End Sub
