Attribute VB_Name = "Limits"

Sub Clamp(a As Integer, b As Boolean, c As Integer)
If b Then
    If a > 0 Then
        c = 1
    End If
End If
If a > 1 Then
    a = 1
Else
    If a < 0 Then
        a = 0
    End If
End If
If b Then
    If a Then
        c = 1
    Else
        c = 2
    End If
End If
If b Then
    c = 0
    If a Then
        c = 1
    Else
        c = 2
    End If
End If
For c = 1 To 3
    If b Then
        If a Then
            If c > 1 Then
                Exit For
            End If
        End If
    End If
Next c
If b Then If a Then c = 1 Else c = 2 Else c = 3
End Sub
