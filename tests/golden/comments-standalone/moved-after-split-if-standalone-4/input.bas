Attribute VB_Name = "Module1"
Sub Main()
    If nYear < 100 Then
        If nYear < 50 Then nYear = nYear + 2000 Else nYear = nYear + 1900   ' Y2K window
    End If
End Sub
