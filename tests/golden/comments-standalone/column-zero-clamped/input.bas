    ' head
x = 1
