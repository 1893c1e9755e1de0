Sub Main()
    x = 0

20
If x Then
        y = 1
    End If

    ' Counting.
30
For i = 1 To 3
        y = y + i
    Next i

40
    Do
        y = y - 1
    Loop Until y < 0

Again:
    ' Once more.
    While y < 3
        y = y + 1
    Wend
    GoTo Again
End Sub
