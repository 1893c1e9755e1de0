Attribute VB_Name = "M"
Private Declare Function MessageBox Lib "user32" Alias "MessageBoxA" _
    (ByVal hwnd As Long, ByVal lpText As String, _
    ByVal wType As Long) As Long
Dim a As Integer
