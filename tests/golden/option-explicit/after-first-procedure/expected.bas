Option Explicit

Sub Main()
End Sub
