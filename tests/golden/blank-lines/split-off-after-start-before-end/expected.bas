Attribute VB_Name = "M"

Sub Flow()

    Do Until EOF(1)

    Line Input #1, s

    Loop
    While x < 3

    x = x + 1

    Wend
    x = 0
    For i = 1 To 3

    x = x + i

    Next
    y = x

End Sub
