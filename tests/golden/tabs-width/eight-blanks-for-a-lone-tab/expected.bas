Sub Main()
        x = 1
  y = 2
        z =        3  + 1
End Sub
