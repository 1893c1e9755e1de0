Option Explicit
Private mA As Long, _
    mB As Long

Sub Main()
Dim a As Long, _
    b As Long
Dim c As Long _
    , d As Long
    a = 1
End Sub
