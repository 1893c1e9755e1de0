Function F()
    If nDay < 1 Or _
            nDay > Day(DateSerial(nYear, nMonth + 1, _
            0)) Then
            GoTo BadDate
    End If
End Function
