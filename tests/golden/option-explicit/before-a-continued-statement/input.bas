Attribute VB_Name = "M"
Declare Sub Beep Lib "k" _
    (ByVal n As Long)
Dim a As Integer
