Function F()
    If nDay < 1 Or nDay > Day(DateSerial(nYear, nMonth + 1, 0)) Then GoTo BadDate
End Function
