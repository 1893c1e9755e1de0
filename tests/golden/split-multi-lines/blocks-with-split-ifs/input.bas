Sub Main()
If a Then: b = 1: End If
If c Then d = 1: e = 2
If f Then: If g Then: h = 1: End If: End If
End Sub
