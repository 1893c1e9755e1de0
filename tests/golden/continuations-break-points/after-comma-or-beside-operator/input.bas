Attribute VB_Name = "Report"
Sub Show()
    MsgBox "The report for " & sCustomer & " holds " & CStr(nLines) & " lines", vbInformation, "Report"
    sTotal = Format$(cAmount, "#,##0.00") & " " & sCurrency & " of " & Format$(cLimit, "#,##0.00")
    lResult = SendMessage(hWndList, LB_FINDSTRINGEXACT, -1, ByVal sSearchText)
End Sub
