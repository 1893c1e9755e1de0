Attribute VB_Name = "Sums"

Sub Add()
For i = 1 To 2
    x = x + _
        i
Next

y = x
z = _
    y
End Sub

