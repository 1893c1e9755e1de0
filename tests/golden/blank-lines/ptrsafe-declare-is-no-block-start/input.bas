Attribute VB_Name = "modApi"
Option Explicit

#If VBA7 Then
    Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
    Private Declare PtrSafe Sub Sleep Lib "kernel32" (ByVal ms As Long)
#Else
    Private Declare Function GetTickCount Lib "kernel32" () As Long
    Private Declare Sub Sleep Lib "kernel32" (ByVal ms As Long)
#End If
Private mStart As Long

Public Sub Wait(ByVal ms As Long)
    Sleep ms
End Sub
