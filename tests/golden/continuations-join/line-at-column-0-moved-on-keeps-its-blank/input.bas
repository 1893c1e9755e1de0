Public Sub WriteEntry(ByVal _
Text As String, _
Optional ByVal _
Severity As LogLevel = llInfo)
End Sub
