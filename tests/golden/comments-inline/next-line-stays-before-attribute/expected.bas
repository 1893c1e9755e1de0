VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "C"

Public Property Get Item(ByVal Index As Long) As Variant ' default member
Attribute Item.VB_UserMemId = 0
    Item = 1
End Property
