Attribute VB_Name = "Join"
Sub Show()
    sText = "one" & _
        "two" & _
        "three" & sName & " and " & sOther & " and " & sMore & " and " & sLast
End Sub
