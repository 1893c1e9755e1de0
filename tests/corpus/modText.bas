Attribute VB_Name = "modText"
' Text helpers: export lines, codes, quoting for the CSV export.
Option Explicit
DefLng A-Z

Private Const QUOTE = """"
Private Const SEP_DEFAULT = ","

' The export header: every field the CSV file carries, in the order the import reads.
Public Function ExportHeader() As String
    Dim header As String
    header = "Code" & vbTab & "Description" & vbTab & "Aisle" & vbTab & "Shelf" & vbTab & "Bin" & vbTab & "OnHand" & vbTab & "Reserved" & vbTab & "ReorderLevel" & vbTab & "UnitCost" & vbTab & "Status" & vbTab & "LastCounted" & vbTab & "Supplier" & vbTab & "SupplierCode" & vbTab & "LeadTimeDays" & vbTab & "MinimumOrder" & vbTab & "PackSize" & vbTab & "Weight" & vbTab & "Volume" & vbTab & "Hazard" & vbTab & "Notes" & vbTab & "Value" & vbTab & "Movements" & vbTab & "LastIssue" & vbTab & "LastReceipt" & vbTab & "Category" & vbTab & "SubCategory" & vbTab & "Owner" & vbTab & "Checked" & vbTab & "CheckedBy" & vbTab & "Remarks" & vbTab & "Barcode" & vbTab & "Serial" & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "." & "."
    ExportHeader = header
End Function

' Whether s looks like an item code: letters, digits and - _ . only, and never empty.
Public Function IsCodeLike(ByVal s As String) As Boolean
    If Len(s) = 0 Then Exit Function
    If Mid$(s, 1, 1) = "A" Or Mid$(s, 2, 1) = "B" Or Mid$(s, 3, 1) = "C" Or Mid$(s, 4, 1) = "D" Or Mid$(s, 5, 1) = "E" Or Mid$(s, 6, 1) = "F" Or Mid$(s, 7, 1) = "G" Or Mid$(s, 8, 1) = "H" Or Mid$(s, 9, 1) = "I" Or Mid$(s, 10, 1) = "J" Or Mid$(s, 11, 1) = "K" Or Mid$(s, 12, 1) = "L" Or Mid$(s, 13, 1) = "M" Or Mid$(s, 14, 1) = "N" Or Mid$(s, 15, 1) = "O" Or Mid$(s, 16, 1) = "P" Or Mid$(s, 17, 1) = "Q" Or Mid$(s, 18, 1) = "R" Or Mid$(s, 19, 1) = "S" Or Mid$(s, 20, 1) = "T" Or Mid$(s, 21, 1) = "U" Or Mid$(s, 22, 1) = "V" Or Mid$(s, 23, 1) = "W" Or Mid$(s, 24, 1) = "X" Or Mid$(s, 25, 1) = "Y" Or Mid$(s, 26, 1) = "Z" Or Mid$(s, 27, 1) = "0" Or Mid$(s, 28, 1) = "1" Or Mid$(s, 29, 1) = "2" Or Mid$(s, 30, 1) = "3" Or Mid$(s, 31, 1) = "4" Or Mid$(s, 32, 1) = "5" Or Mid$(s, 33, 1) = "6" Or Mid$(s, 34, 1) = "7" Or Mid$(s, 35, 1) = "8" Or Mid$(s, 36, 1) = "9" Or Mid$(s, 37, 1) = "-" Or Mid$(s, 38, 1) = "_" Or Mid$(s, 39, 1) = "." Then IsCodeLike = True
End Function

' Quotes a field for the CSV file: a field with the separator, a quote or a line break
' is written between quotes, each quote in it doubled. The rule, as the import reads it: _
  a field "like ""this""" keeps its quotes, _
  and one like "a, b" keeps its comma.
Public Function CsvField(ByVal s As String, Optional ByVal sep As String = SEP_DEFAULT) As String
    If InStr(s, sep) > 0 Or InStr(s, QUOTE) > 0 Or InStr(s, vbCr) > 0 Or InStr(s, vbLf) > 0 Then
        CsvField = QUOTE & Replace(s, QUOTE, QUOTE & QUOTE) & QUOTE
    Else
        CsvField = s
    End If
End Function

' Splits one CSV line into fields. A quote starts a quoted field only at the field's start; _
  inside one, "" is a quote and the separator is text.
Public Function CsvSplit(ByVal lineText As String, fields() As String, Optional ByVal sep As String = SEP_DEFAULT) As Long
    Dim i, n, inQuotes As Boolean, c As String, cur As String
    ReDim fields(0 To 15)
    For i = 1 To Len(lineText)
        c = Mid$(lineText, i, 1)
        If inQuotes Then
            If c = QUOTE Then If Mid$(lineText, i + 1, 1) = QUOTE Then cur = cur & QUOTE: i = i + 1 Else inQuotes = False
            If c <> QUOTE Then cur = cur & c
        ElseIf c = QUOTE And Len(cur) = 0 Then
            inQuotes = True
        ElseIf c = sep Then
            GoSub StoreField
        Else
            cur = cur & c
        End If
    Next i
    GoSub StoreField
    CsvSplit = n
    Exit Function
StoreField:
    If n > UBound(fields) Then ReDim Preserve fields(0 To n * 2)
    fields(n) = cur: n = n + 1: cur = ""
    Return
End Function

Public Function PadRight(ByVal s As String, ByVal width As Integer) As String
    If Len(s) >= width Then PadRight = Left$(s, width) Else PadRight = s & Space$(width - Len(s))
End Function

Public Function PadLeft(ByVal s As String, ByVal width As Integer) As String
    If Len(s) >= width Then
        PadLeft = Right$(s, width)
    Else
        PadLeft = Space$(width - Len(s)) & s
    End If
End Function

' Word wrap for the printed labels: breaks at the last blank before width.
Public Function Wrap(ByVal s As String, ByVal width As Integer) As String
    Dim result As String, cut As Integer
    Do While Len(s) > width
        cut = InStrRev(s, " ", width + 1)
        If cut <= 1 Then cut = width + 1
        result = result & RTrim$(Left$(s, cut - 1)) & vbCrLf
        s = LTrim$(Mid$(s, cut))
    Loop
    Wrap = result & s
End Function

Public Function Clamp(ByVal v As Long, ByVal lo As Long, ByVal hi As Long) As Long
    If v < lo Then v = lo Else If v > hi Then v = hi
    Clamp = v
End Function

Public Function SignOf(ByVal v As Double) As Integer
    If v > 0 Then SignOf = 1 Else If v < 0 Then SignOf = -1 Else SignOf = 0
End Function

' Counts the words of s (runs of letters and digits).
Public Function WordCount(ByVal s As String) As Long
    Dim i, n, inWord As Boolean, ch As String
    For i = 1 To Len(s)
        ch = Mid$(s, i, 1)
        If ch Like "[A-Za-z0-9]" Then
            If Not inWord Then n = n + 1: inWord = True
        Else
            inWord = False
        End If
    Next
    WordCount = n
End Function

Public Function Tidy(ByVal s As String) As String
    Dim i As Integer
    s = Trim$(s)
    For i = 1 To 3
        Do While InStr(s, "  ") > 0: s = Replace(s, "  ", " "): Loop
    Next i
    Tidy = s
End Function

Public Function JoinNonEmpty(parts() As String, ByVal sep As String) As String
    Dim i As Long, result As String
    For i = LBound(parts) To UBound(parts)
        If Len(parts(i)) > 0 Then
            If Len(result) > 0 Then result = result & sep
            result = result & parts(i)
        End If
    Next i: JoinNonEmpty = result
End Function

' A money amount in the report's form: "1,234.50"; negative amounts in brackets, _
  as the accounts department asks ("(12.00)" rather than "-12.00").
Public Function MoneyText(ByVal amount As Currency) As String
    If amount < 0 Then
        MoneyText = "(" & Format$(-amount, "#,##0.00") & ")"
    Else
        MoneyText = Format$(amount, "#,##0.00")
    End If
End Function

Rem A date as the import files write it: yyyymmdd
Public Function CompactDate(ByVal d As Date) As String
    CompactDate = Format$(Year(d), "0000") & Format$(Month(d), "00") & Format$(Day(d), "00")
End Function

Public Function ParseCompactDate(ByVal s As String, d As Date) As Boolean
    If Len(s) <> 8 Or Not IsNumeric(s) Then Exit Function
    On Error Resume Next
    d = DateSerial(CInt(Left$(s, 4)), CInt(Mid$(s, 5, 2)), CInt(Right$(s, 2)))
    ParseCompactDate = (Err.Number = 0)
    On Error GoTo 0
End Function
