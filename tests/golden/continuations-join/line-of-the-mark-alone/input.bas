Attribute VB_Name = "Pay"
Sub Pay()
    oCaja.GrabaPago lsMovNro, gsOpeCod, _
 _
            gdFecSis, txtBuscaEntidad, _
 _
            lsCtaOrdenH
End Sub
