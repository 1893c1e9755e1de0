Attribute VB_Name = "Cols"
Dim sCustomerName As String             ' the name
Dim a As Integer, b As Long
Private Type Account
    sNumber As String
End Type
