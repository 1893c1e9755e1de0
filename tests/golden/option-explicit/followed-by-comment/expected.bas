Option Explicit ' required
Dim a As Integer
