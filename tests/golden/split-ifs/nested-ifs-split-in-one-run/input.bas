Attribute VB_Name = "Limits"
Sub Clamp(a As Integer, b As Boolean, c As Integer)
    If b Then If a > 0 Then c = 1
    If a > 1 Then a = 1 Else If a < 0 Then a = 0
    If b Then If a Then c = 1 Else c = 2
    If b Then c = 0: If a Then c = 1 Else c = 2
    For c = 1 To 3
        If b Then If a Then If c > 1 Then Exit For
    Next c
    If b Then If a Then c = 1 Else c = 2 Else c = 3
End Sub
