Option Explicit
#Const DEBUGGING = 1
#If Win32 Then
    Private Declare Function GetTickCount Lib "kernel32" () As Long
#ElseIf DEBUGGING Then
    Private Declare Function GetTickCount Lib "debug" () As Long
#Else
    Private Declare Function GetTickCount Lib "user" () As Long
#End If
    Private mStart As Long

Sub Main()
    mStart = GetTickCount
End Sub
#Const TRACING = 0
