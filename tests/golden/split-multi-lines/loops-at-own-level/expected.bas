Sub Main()
For i = 1 To 3
    s = s + i
Next
Do
    x = x + 1
Loop Until x > 3
If s > 0 Then
    For j = 1 To 2
        For k = 1 To 2
            t = t + 1
    Next k, j
End If
n = 0
For i = 1 To 3
    n = n + i
Next
Debug.Print n
End Sub
