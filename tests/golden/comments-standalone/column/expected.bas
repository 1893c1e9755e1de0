   ' head
Sub Main()
   ' inside
x = 1
End Sub
