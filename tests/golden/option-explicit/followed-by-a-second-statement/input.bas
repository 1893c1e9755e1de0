Option Explicit: Option Base 1
Dim a As Integer
