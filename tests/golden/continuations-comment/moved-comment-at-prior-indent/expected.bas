Attribute VB_Name = "Notes"

Sub Show()
If bReady Then
    nShown = nShown + 1
    sMessage = sGreeting & " " & sName
    ' the text shown to the user at start
End If
End Sub
