Attribute VB_Name = "Util"
' Helpers for formatting invoice lines (the café's résumé format)
Option Explicit

Public Function FormatLine(ByVal n As Integer, ByVal amount As Currency) As String
Dim s As String, pad
   pad = 6
s = Format$(n, "000") & ". "
      If amount < 0 Then s = s & "-" Else s = s & " "
s = s & Right$(Space$(12) & Format$(Abs(amount), "0.00"), 12)
	FormatLine = s
End Function

Public Function Clamp(ByVal v As Long, ByVal lo As Long, ByVal hi As Long) As Long
If v < lo Then
Clamp = lo
ElseIf v > hi Then
Clamp = hi
    Else
 Clamp = v
        End If
End Function

Public Sub Swap(a, b)
Dim t
t = a: a = b: b = t
End Sub

Public Function Describe(ByVal code As Integer) As String
  Select Case code
  Case 0
  Describe = "none"
      Case 1, 2
	Describe = "few"
  Case Else
Describe = "many"   ' more than two
    End Select
End Function
