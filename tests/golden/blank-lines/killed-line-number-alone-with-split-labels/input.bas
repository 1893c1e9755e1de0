Attribute VB_Name = "M"
Sub Main()
    x = 0
40
    Do
        x = x + 1
    Loop Until x > 3
End Sub
