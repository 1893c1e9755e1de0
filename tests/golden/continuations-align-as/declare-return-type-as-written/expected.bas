Attribute VB_Name = "Api"
Private Declare Function GetWindowsDirectory Lib "kernel32" Alias _
    "GetWindowsDirectoryA" (ByVal lpBuffer As String, _
    ByVal nSize As Integer) As Integer
Dim nSize                               As Integer
