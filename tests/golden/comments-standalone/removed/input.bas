' head
Sub Main()
    ' inside
x = 1 ' kept
End Sub
