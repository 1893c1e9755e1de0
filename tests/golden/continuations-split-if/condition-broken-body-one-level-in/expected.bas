Attribute VB_Name = "Checks"

Sub Check()
If nCount > nLimit And bWarnUser And _
    Not bQuiet Then
    sMessage = "Too many entries: " & CStr(nCount)
End If
If nCount > 0 Then
    sMessage = "Entries: " & CStr(nCount) & " of " _
        & CStr(nLimit)
Else
    sMessage = ""
End If
End Sub
