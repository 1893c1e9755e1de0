Attribute VB_Name = "Api"
Private Declare Function GetWindowsDirectory Lib "kernel32" Alias "GetWindowsDirectoryA" (ByVal lpBuffer As String, ByVal nSize As Integer) As Integer
Public Function Describe(ByVal sName As String, ByVal nCount As Long) As String
