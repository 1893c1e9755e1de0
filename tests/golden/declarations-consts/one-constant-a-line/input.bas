Private Const A = 1, B = 2
Const C = "x", D = "y"
Dim e, f
