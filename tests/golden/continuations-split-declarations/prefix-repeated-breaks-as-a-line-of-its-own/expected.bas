Attribute VB_Name = "m"
Public Const _
    MAX_BINS                               As Integer = 512
Public Const _
    MAX_SHELVES                            As Integer = 64
Dim a                                               As Integer
Dim bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb               As String
