Attribute VB_Name = "m"
Public Const MAX_BINS As Integer = 512, MAX_SHELVES As Integer = 64
Dim a As Integer, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb As String
