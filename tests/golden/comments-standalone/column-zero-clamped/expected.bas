' head
x = 1
