Attribute VB_Name = "Pay"

Sub Pay()
oCaja.GrabaPago lsMovNro, gsOpeCod, gdFecSis, txtBuscaEntidad, lsCtaOrdenH
End Sub
