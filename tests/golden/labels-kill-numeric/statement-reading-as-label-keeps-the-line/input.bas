Attribute VB_Name = "Steps"
Sub Run(x As Integer)
10  x = 0: Refresh
20  Refresh: x = 1
30  If x Then x = 2
End Sub
