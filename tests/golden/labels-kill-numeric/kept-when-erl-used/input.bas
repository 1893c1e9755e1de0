Sub Main()
10 x = 1
20 Debug.Print Erl
End Sub
