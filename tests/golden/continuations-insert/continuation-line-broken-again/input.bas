Attribute VB_Name = "Log"
Sub LogError(ByVal sWhere As String)
If Err.Number <> 0 Then
WriteEntry sWhere & ": error " & _
Err.Number & " (" & Err.Description & ")" & Err.Source, llError
End If
End Sub
