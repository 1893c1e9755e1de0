Attribute VB_Name = "Join"

Sub Show()
sText = "one" & "two" & "three" & sName & " and " _
    & sOther & " and " & sMore & " and " & sLast
End Sub
