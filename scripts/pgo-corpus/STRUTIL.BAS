Attribute VB_Name = "modStrings"
'
' String utilities
' ----------------
' Bits and pieces collected over the years. Keep them free of any
' reference to the rest of the program so they can be copied around.
'

Public Const QUOTE = """"

Public Function PadLeft(ByVal s As String, ByVal nWidth As Integer, Optional ByVal PadChar As String = " ") As String
    If Len(s) >= nWidth Then
        PadLeft = s
    Else
        PadLeft = String$(nWidth - Len(s), PadChar) & s
    End If
End Function

Public Function PadRight(ByVal s As String, ByVal nWidth As Integer, Optional ByVal PadChar As String = " ") As String
    If Len(s) >= nWidth Then PadRight = s Else PadRight = s & String$(nWidth - Len(s), PadChar)
End Function

Public Function Center(ByVal s As String, ByVal nWidth As Integer) As String
    Dim nPad As Integer
    nPad = (nWidth - Len(s)) \ 2
    If nPad > 0 Then Center = Space$(nPad) & s Else Center = s
End Function

' Replace for VB5, which has none
Public Function ReplaceAll(ByVal sText As String, ByVal sFind As String, ByVal sWith As String) As String
    Dim nPos As Long
    Dim sOut As String

    If Len(sFind) = 0 Then
        ReplaceAll = sText
        Exit Function
    End If

    nPos = InStr(1, sText, sFind, vbBinaryCompare)
    Do While nPos > 0
        sOut = sOut & Left$(sText, nPos - 1) & sWith
        sText = Mid$(sText, nPos + Len(sFind))
        nPos = InStr(1, sText, sFind, vbBinaryCompare)
    Loop
    ReplaceAll = sOut & sText 
End Function

Public Function CountOf(ByVal sText As String, ByVal sFind As String) As Long
    Dim nPos As Long, n As Long
    nPos = InStr(sText, sFind)
    While nPos
        n = n + 1
        nPos = InStr(nPos + Len(sFind), sText, sFind)
    Wend
    CountOf = n
End Function

'----------------------------------------------------------------
' Token - the Nth field of a delimited string (1-based)
'----------------------------------------------------------------
Public Function Token(ByVal sText As String, ByVal nIndex As Integer, _
                      Optional ByVal Delim As String = ",") As String
    Dim i As Integer
    Dim nStart As Long, nEnd As Long

    nStart = 1
    For i = 1 To nIndex - 1
        nStart = InStr(nStart, sText, Delim)
        If nStart = 0 Then Exit Function
        nStart = nStart + Len(Delim)
    Next
    nEnd = InStr(nStart, sText, Delim)
    If nEnd = 0 Then nEnd = Len(sText) + 1
    Token = Mid$(sText, nStart, nEnd - nStart)
End Function

Public Function TokenCount(ByVal sText As String, Optional ByVal Delim As String = ",") As Integer
    If Len(sText) = 0 Then
        TokenCount = 0
    Else
        TokenCount = CountOf(sText, Delim) + 1
    End If
End Function

'----------------------------------------------------------------
' SplitCsv - splits one CSV line, honouring quoted fields
'----------------------------------------------------------------
Public Function SplitCsv(ByVal sLine As String) As Variant
    Dim aOut() As String
    Dim nCount As Integer
    Dim i As Long, c As String
    Dim bQuoted As Boolean
    Dim sField As String

    ReDim aOut(0 To 15)
    For i = 1 To Len(sLine)
        c = Mid$(sLine, i, 1)
        If bQuoted Then
            If c = QUOTE Then
                If Mid$(sLine, i + 1, 1) = QUOTE Then
                    sField = sField & QUOTE
                    i = i + 1
                Else
                    bQuoted = False
                End If
            Else
                sField = sField & c
            End If
        Else
            Select Case c
                Case QUOTE
                    bQuoted = True
                Case ","
                    If nCount > UBound(aOut) Then ReDim Preserve aOut(0 To nCount + 16)
                    aOut(nCount) = sField
                    nCount = nCount + 1
                    sField = ""
                Case Else
                    sField = sField & c
            End Select
        End If
    Next i

    If nCount > UBound(aOut) Then ReDim Preserve aOut(0 To nCount)
    aOut(nCount) = sField
    ReDim Preserve aOut(0 To nCount)
    SplitCsv = aOut
End Function

Public Function CsvField(ByVal s As String) As String
    If InStr(s, ",") Or InStr(s, QUOTE) Or InStr(s, vbCr) Then
        CsvField = QUOTE & ReplaceAll(s, QUOTE, QUOTE & QUOTE) & QUOTE
    Else
        CsvField = s
    End If
End Function

Public Function JoinCsv(aFields As Variant) As String
    Dim i As Integer, s As String
    For i = LBound(aFields) To UBound(aFields)
        If i > LBound(aFields) Then s = s & ","
        s = s & CsvField(CStr(aFields(i)))
    Next
    JoinCsv = s
End Function

'----------------------------------------------------------------
' Case helpers
'----------------------------------------------------------------
Public Function ProperCase(ByVal s As String) As String
    Dim i As Long
    Dim bNewWord As Boolean
    Dim c As String, sOut As String

    bNewWord = True
    For i = 1 To Len(s)
        c = Mid$(s, i, 1)
        If bNewWord Then
            sOut = sOut & UCase$(c)
        Else
            sOut = sOut & LCase$(c)
        End If
        bNewWord = (c = " " Or c = "-" Or c = "'" Or c = ".")
    Next i

    ' Mc and Mac names stay as people write them
    If Left$(sOut, 2) = "Mc" And Len(sOut) > 2 Then
        sOut = "Mc" & UCase$(Mid$(sOut, 3, 1)) & Mid$(sOut, 4)
    End If
    ProperCase = sOut
End Function

Public Function IsAlpha(ByVal c As String) As Boolean
    c = UCase$(Left$(c, 1))
    IsAlpha = (c >= "A" And c <= "Z")
End Function

Public Function IsDigit(ByVal c As String) As Boolean
    IsDigit = (c Like "#")
End Function

Public Function OnlyDigits(ByVal s As String) As String
    Dim i As Integer, sOut As String
    For i = 1 To Len(s)
        If IsDigit(Mid$(s, i, 1)) Then sOut = sOut & Mid$(s, i, 1)
    Next
    OnlyDigits = sOut
End Function

Function SqueezeBlanks(ByVal s As String) As String
   Dim nPos As Long
   s = Trim$(s)
   nPos = InStr(s, "  ")
   Do Until nPos = 0
      s = Left$(s, nPos) & Mid$(s, nPos + 2)
      nPos = InStr(s, "  ")
   Loop
   SqueezeBlanks = s
End Function

'----------------------------------------------------------------
' SQL text helpers
'----------------------------------------------------------------
Public Function SqlText(ByVal s As String) As String
    SqlText = "'" & ReplaceAll(s, "'", "''") & "'"
End Function

Public Function SqlDate(ByVal d As Date) As String
    SqlDate = "#" & Format$(d, "mm/dd/yyyy") & "#"
End Function

Public Function SqlNumber(ByVal v As Variant) As String
    If IsNull(v) Or IsEmpty(v) Then
        SqlNumber = "NULL"
    ElseIf IsNumeric(v) Then
        SqlNumber = Trim$(Str$(v))
    Else
        Err.Raise 13, "SqlNumber", "Not a number: " & v
    End If
End Function

'----------------------------------------------------------------
' Validation
'----------------------------------------------------------------
Public Function IsValidEmail(ByVal s As String) As Boolean
    Dim nAt As Integer, nDot As Integer
    s = Trim$(s)
    nAt = InStr(s, "@")
    If nAt < 2 Then Exit Function
    If InStr(nAt + 1, s, "@") > 0 Then Exit Function
    nDot = InStrRev(s, ".")
    IsValidEmail = (nDot > nAt + 1 And nDot < Len(s))
End Function

Public Function IsValidPostcode(ByVal s As String) As Boolean
    s = UCase$(SqueezeBlanks(s))
    IsValidPostcode = (s Like "[A-Z]# #[A-Z][A-Z]") Or (s Like "[A-Z]## #[A-Z][A-Z]") _
        Or (s Like "[A-Z][A-Z]# #[A-Z][A-Z]") Or (s Like "[A-Z][A-Z]## #[A-Z][A-Z]") _
        Or (s Like "[A-Z]#[A-Z] #[A-Z][A-Z]") Or (s Like "[A-Z][A-Z]#[A-Z] #[A-Z][A-Z]")
End Function

Public Function IsValidPhone(ByVal s As String) As Boolean
    Dim sDigits As String
    sDigits = OnlyDigits(s)
    Select Case Len(sDigits)
        Case 10, 11: IsValidPhone = True
        Case Else: IsValidPhone = False
    End Select
End Function

Public Function Nz(ByVal v As Variant, Optional ByVal Default As Variant = "") As Variant
    If IsNull(v) Then Nz = Default Else Nz = v
End Function

'----------------------------------------------------------------
' Amount in words, for the cheque printing
'----------------------------------------------------------------
Public Function AmountInWords(ByVal Amount As Currency) As String
    Dim nPounds As Long, nPence As Integer
    Dim s As String

    nPounds = Int(Amount)
    nPence = CInt((Amount - nPounds) * 100)

    If nPounds = 0 Then
        s = "Zero"
    Else
        s = NumberWords(nPounds)
    End If
    s = s & IIf(nPounds = 1, " pound", " pounds")
    If nPence > 0 Then s = s & " and " & NumberWords(nPence) & IIf(nPence = 1, " penny", " pence")
    AmountInWords = s & " only"
End Function

Private Function NumberWords(ByVal n As Long) As String
    Dim aUnits As Variant, aTens As Variant
    Dim s As String

    aUnits = Array("", "one", "two", "three", "four", "five", "six", "seven", _
                   "eight", "nine", "ten", "eleven", "twelve", "thirteen", _
                   "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen")
    aTens = Array("", "", "twenty", "thirty", "forty", "fifty", "sixty", _
                  "seventy", "eighty", "ninety")

    If n >= 1000000 Then
        s = NumberWords(n \ 1000000) & " million"
        n = n Mod 1000000
        If n > 0 Then s = s & IIf(n < 100, " and ", " ")
    End If
    If n >= 1000 Then
        s = s & NumberWords(n \ 1000) & " thousand"
        n = n Mod 1000
        If n > 0 Then s = s & IIf(n < 100, " and ", " ")
    End If
    If n >= 100 Then
        s = s & aUnits(n \ 100) & " hundred"
        n = n Mod 100
        If n > 0 Then s = s & " and "
    End If
    If n >= 20 Then
        s = s & aTens(n \ 10)
        If n Mod 10 Then s = s & "-" & aUnits(n Mod 10)
    ElseIf n > 0 Then
        s = s & aUnits(n)
    End If
    NumberWords = s
End Function
'----------------------------------------------------------------
' Dates
'----------------------------------------------------------------
Public Function MonthEnd(ByVal d As Date) As Date
    MonthEnd = DateSerial(Year(d), Month(d) + 1, 0)
End Function

Public Function IsWorkingDay(ByVal d As Date) As Boolean
    Select Case Weekday(d)
        Case vbSaturday, vbSunday
            IsWorkingDay = False
        Case Else
            IsWorkingDay = Not IsBankHoliday(d)
    End Select
End Function

Private Function IsBankHoliday(ByVal d As Date) As Boolean
    Dim m, dd
    m = Month(d): dd = Day(d)
    If m = 1 And dd = 1 Then IsBankHoliday = True: Exit Function
    If m = 12 And (dd = 25 Or dd = 26) Then IsBankHoliday = True
End Function

Public Function AddWorkingDays(ByVal d As Date, ByVal nDays As Integer) As Date
    Dim nStep As Integer
    If nDays < 0 Then nStep = -1 Else nStep = 1
    Do While nDays <> 0
        d = d + nStep
        If IsWorkingDay(d) Then nDays = nDays - nStep
    Loop
    AddWorkingDays = d
End Function

Public Function ParseDate(ByVal s As String, Optional ByVal Default As Variant) As Variant
    Dim a As Variant
    Dim nDay As Integer, nMonth As Integer, nYear As Integer

    s = Trim$(ReplaceAll(ReplaceAll(s, ".", "/"), "-", "/"))
    If TokenCount(s, "/") <> 3 Then GoTo BadDate
    nDay = Val(Token(s, 1, "/"))
    nMonth = Val(Token(s, 2, "/"))
    nYear = Val(Token(s, 3, "/"))
    If nYear < 100 Then
        If nYear < 50 Then nYear = nYear + 2000 Else nYear = nYear + 1900   ' Y2K window
    End If
    If nMonth < 1 Or nMonth > 12 Then GoTo BadDate
    If nDay < 1 Or nDay > Day(DateSerial(nYear, nMonth + 1, 0)) Then GoTo BadDate
    ParseDate = DateSerial(nYear, nMonth, nDay)
    Exit Function

BadDate:
    If IsMissing(Default) Then ParseDate = Null Else ParseDate = Default
End Function

Public Function Elapsed(ByVal nSeconds As Long) As String
	Dim h As Long, m As Long, s As Long
	h = nSeconds \ 3600
	m = (nSeconds Mod 3600) \ 60
	s = nSeconds Mod 60
	If h > 0 Then
		Elapsed = h & ":" & Format$(m, "00") & ":" & Format$(s, "00")
	Else
		Elapsed = m & ":" & Format$(s, "00")
	End If
End Function
