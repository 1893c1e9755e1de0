Sub Main()
Retry:
x = 1
100
Print x
Done:
End Sub
