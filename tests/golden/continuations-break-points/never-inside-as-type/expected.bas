Attribute VB_Name = "Api"
Private Declare Function GetWindowsDirectory Lib "kernel32" _
    Alias "GetWindowsDirectoryA" (ByVal lpBuffer As String, _
    ByVal nSize As Integer) As Integer

Public Function Describe(ByVal sName As String, _
    ByVal nCount As Long) As String
