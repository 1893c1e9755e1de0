Attribute VB_Name = "Sums"
Sub Add(n As Integer, b As Boolean)
    Dim i As Integer
    If b Then For i = 1 To 3: n = n + i: Next i Else n = 0
End Sub
