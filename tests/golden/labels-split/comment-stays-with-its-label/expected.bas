Attribute VB_Name = "M"

Sub T()
    GoSub 100
    Exit Sub
100 Rem add one
    n = n + 1
Done: ' finished
    Return
End Sub
