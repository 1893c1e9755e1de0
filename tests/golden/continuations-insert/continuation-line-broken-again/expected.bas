Attribute VB_Name = "Log"

Sub LogError(ByVal sWhere As String)
    If Err.Number <> 0 Then
        WriteEntry sWhere & ": error " & _
            Err.Number & " (" & _
            Err.Description & ")" & _
            Err.Source, llError
    End If
End Sub
