Attribute VB_Name = "M"
Option Explicit
Declare Sub Beep Lib "k" _
    (ByVal n As Long)
Dim a As Integer
