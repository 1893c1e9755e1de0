Attribute VB_Name = "Orders"
Sub Total()
If ready Then
sum = Price(a, _
b, _
  c)
MsgBox "Total of the order is " & sum & " in all"
End If
End Sub
