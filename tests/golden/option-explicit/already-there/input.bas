Option Explicit
Dim a As Integer
