Attribute VB_Name = "Symbols"

Function Find(sym$) As Integer
    For i% = 1 To n%
        If Trim$(LCase$(symarray$(i%))) = Trim$(LCase$(sym$)) And _
            dqarray%(i%) = 0 Then
            Find = i%
        End If
    Next
End Function
