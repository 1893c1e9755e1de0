Sub Main(): End Sub
