Attribute VB_Name = "Report"

Sub Show()
    MsgBox "The report for " & sCustomer & " holds " & _
        CStr(nLines) & " lines", vbInformation, "Report"
    sTotal = Format$(cAmount, "#,##0.00") & " " & sCurrency _
        & " of " & Format$(cLimit, "#,##0.00")
    lResult = SendMessage(hWndList, LB_FINDSTRINGEXACT, -1, _
        ByVal sSearchText)
End Sub
