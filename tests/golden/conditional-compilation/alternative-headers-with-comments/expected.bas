Attribute VB_Name = "modT"
Option Explicit
Dim mStart As Long
#If Win32 Then
' Milliseconds since start, 32-bit
Public Function Elapsed() As Long
#Else
' Milliseconds since start, 16-bit
Public Function Elapsed() As Integer
#End If
    Elapsed = Timer * 1000 - mStart
End Function
