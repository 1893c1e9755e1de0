Attribute VB_Name = "Flow"

Sub Fill()
    For i = 0 To n - 1
        j = j + 1
        ltFinanciamientos(1, j).lnMes = _
            lnMes:     ltFinanciamientos(1, _
            j).lnAnio = lnAnio
    Next
End Sub
