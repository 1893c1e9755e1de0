Attribute VB_Name = "Checks"

Function Either(ope As Long, a As Integer, b As Integer) As Boolean
    Select Case ope
        Case 1, 2
            Either = IIf(a = 1 Or _
                b = 1, True, False)
        Case Else
            Either = False
    End Select
    n = 1
    Debug.Print "a"; _
        "b"
End Function
