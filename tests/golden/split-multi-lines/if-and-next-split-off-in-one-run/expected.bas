Attribute VB_Name = "M"

Sub A()
Retry: a = a + 1
       If a < 3 Then
           GoTo Retry
       End If
    For i = 1 To 3
    s = s + i
    Next
End Sub
