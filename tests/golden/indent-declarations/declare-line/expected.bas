Option Explicit
    Declare Function GetTickCount Lib "kernel32" () As Long
    Private Declare Function GetVersion Lib "kernel32" () As Long
    Public Declare Sub Sleep Lib "kernel32" (ByVal ms As Long)
    Dim mStart As Long
    Const START_VALUE = 0

Sub Main()
mStart = GetTickCount
End Sub
