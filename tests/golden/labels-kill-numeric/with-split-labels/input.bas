Sub Main ()
10  On Error GoTo 900
20  x = 1
900 Resume Next
End Sub
