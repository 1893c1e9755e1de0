Private Const A = 1
Private Const B = 2
Const C = "x"
Const D = "y"
Dim e, f
