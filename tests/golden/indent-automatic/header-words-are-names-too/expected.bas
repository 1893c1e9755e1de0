Attribute VB_Name = "Versions"
Option Explicit
Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
Public Version As Integer

Sub Bump()

    If Version < 3 Then
        Version = Version + 1
        Me.Hide
        Unload Me
    End If
End Sub
