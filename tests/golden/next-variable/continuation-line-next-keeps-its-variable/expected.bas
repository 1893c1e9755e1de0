Attribute VB_Name = "Loops"

Sub Count(nTotal As Integer)
Dim i As Integer
    For i = 1 To 2: nTotal = nTotal + i: Next _
        i
    For i = 1 To 2
        nTotal = nTotal - 1
    Next
End Sub
