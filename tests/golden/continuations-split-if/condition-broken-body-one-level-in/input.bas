Attribute VB_Name = "Checks"
Sub Check()
    If nCount > nLimit And bWarnUser And Not bQuiet Then sMessage = "Too many entries: " & CStr(nCount)
    If nCount > 0 Then sMessage = "Entries: " & CStr(nCount) & " of " & CStr(nLimit) Else sMessage = ""
End Sub
