Sub Main()
If a Then Refresh: b = 1
End Sub
