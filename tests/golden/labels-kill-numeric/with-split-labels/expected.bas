Sub Main ()
On Error GoTo 900
x = 1
900
Resume Next
End Sub
