Attribute VB_Name = "Loops"
Sub Count(n As Integer, b As Boolean)
    If b Then For n = 1 To 3: Debug.Print n: Next n
    If b Then Do: n = n + 1: Loop Until n > 3 Else n = 0
    If b Then n = 1: While n < 3: n = n + 1: Wend
    n = 0
End Sub
