option   explicit
Dim a As Integer
