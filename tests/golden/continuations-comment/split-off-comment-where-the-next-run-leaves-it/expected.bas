Attribute VB_Name = "Reports"

Sub Show(nCode As Long)
If nCode > 0 Then
    sTitle = "By product"
    ' by product and branch
    nShown = nShown + 1
End If
End Sub
