Attribute VB_Name = "Customers"
Public Sub Add(ByVal Cust As Object)
    If mCol.Count >= mnLimit Then mCol.Remove 1   ' drop the oldest
    mCol.Add Cust
    If Cust Is Nothing Then
        Set Cust = mLast   ' the one added last
    End If
End Sub
