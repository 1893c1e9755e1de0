Attribute VB_Name = "modInvoice"
'****************************************************************
' modInvoice - invoice calculation and posting
'
' Author:   R. Haines
' Created:  14/03/1997
' Changes:  02/06/1998  RH  tax bands moved to the INI file
'           11/01/1999  PT  Y2K: due dates use four-digit years
'****************************************************************
Option Explicit

Public Const INV_STATUS_DRAFT = 0
Public Const INV_STATUS_POSTED = 1
Public Const INV_STATUS_PAID = 2
Public Const INV_STATUS_VOID = 9

Private Const MAX_LINES As Integer = 200
Private Const DEFAULT_TERMS = 30        ' days

Public Type InvoiceLine
    ProductCode As String * 12
    Description As String
    Quantity As Double
    UnitPrice As Currency
    DiscountPct As Single
    TaxBand As Integer
End Type

Public Type InvoiceHeader
    InvoiceNo As Long
    CustomerID As Long
    InvoiceDate As Date
    DueDate As Date
    Status As Integer
    LineCount As Integer
    Lines(1 To 200) As InvoiceLine
    Notes As String
End Type

Public Enum TaxBand
    tbZero = 0
    tbReduced = 1
    tbStandard = 2
    tbExempt = 3
End Enum

Private mTaxRates(0 To 3) As Single
Private mRatesLoaded As Boolean
Dim mLastError As String
Public gNextInvoiceNo As Long

'----------------------------------------------------------------
' LoadTaxRates - reads the rates from the INI file once
'----------------------------------------------------------------
Public Sub LoadTaxRates()
    Dim sValue As String
    Dim i As Integer

    If mRatesLoaded Then Exit Sub

    For i = tbZero To tbExempt
        sValue = ReadIniString("Tax", "Band" & CStr(i), "0")
        mTaxRates(i) = Val(sValue)
    Next i

    mRatesLoaded = True
End Sub

Public Function TaxRate(ByVal Band As Integer) As Single
    If Not mRatesLoaded Then LoadTaxRates
    If Band < tbZero Or Band > tbExempt Then
        TaxRate = mTaxRates(tbStandard)
    Else
        TaxRate = mTaxRates(Band)
    End If
End Function

'----------------------------------------------------------------
' LineNet - net amount of one line after discount
'----------------------------------------------------------------
Public Function LineNet(L As InvoiceLine) As Currency
    Dim cGross As Currency

    cGross = L.Quantity * L.UnitPrice
    If L.DiscountPct > 0 Then
        LineNet = cGross - (cGross * L.DiscountPct / 100)
    Else
        LineNet = cGross
    End If
End Function

Public Function LineTax(L As InvoiceLine) As Currency
    LineTax = Round(LineNet(L) * TaxRate(L.TaxBand) / 100, 2)
End Function

Public Function InvoiceNet(Inv As InvoiceHeader) As Currency
    Dim i As Integer
    Dim cTotal As Currency

    For i = 1 To Inv.LineCount
        cTotal = cTotal + LineNet(Inv.Lines(i))
    Next
    InvoiceNet = cTotal
End Function

Public Function InvoiceTax(Inv As InvoiceHeader) As Currency
    Dim i As Integer, cTotal As Currency
    For i = 1 To Inv.LineCount
        cTotal = cTotal + LineTax(Inv.Lines(i))
    Next i
    InvoiceTax = cTotal
End Function

Public Function InvoiceGross(Inv As InvoiceHeader) As Currency
    InvoiceGross = InvoiceNet(Inv) + InvoiceTax(Inv)
End Function

'----------------------------------------------------------------
' AddLine - appends a line, returns False when the invoice is full
'----------------------------------------------------------------
Public Function AddLine(Inv As InvoiceHeader, ByVal Code As String, _
                        ByVal Qty As Double, ByVal Price As Currency, _
                        Optional ByVal Discount As Single = 0, _
                        Optional ByVal Band As Integer = tbStandard) As Boolean
    If Inv.LineCount >= MAX_LINES Then
        mLastError = "Invoice " & Inv.InvoiceNo & " has reached " & MAX_LINES & " lines."
        AddLine = False
        Exit Function
    End If

    Inv.LineCount = Inv.LineCount + 1
    With Inv.Lines(Inv.LineCount)
        .ProductCode = UCase$(Trim$(Code))
        .Description = ProductDescription(Code)
        .Quantity = Qty
        .UnitPrice = Price
        .DiscountPct = Discount
        .TaxBand = Band
    End With
    AddLine = True
End Function

Public Sub RemoveLine(Inv As InvoiceHeader, ByVal Index As Integer)
  Dim i As Integer
  If Index < 1 Or Index > Inv.LineCount Then Exit Sub
  For i = Index To Inv.LineCount - 1
    Inv.Lines(i) = Inv.Lines(i + 1)
  Next i
  Inv.LineCount = Inv.LineCount - 1
End Sub

'----------------------------------------------------------------
' NewInvoice - fills in the header for a new draft
'----------------------------------------------------------------
Public Sub NewInvoice(Inv As InvoiceHeader, ByVal CustID As Long)
    Dim nTerms As Integer

    Inv.InvoiceNo = 0
    Inv.CustomerID = CustID
    Inv.InvoiceDate = Date
    nTerms = CustomerTerms(CustID)
    If nTerms <= 0 Then nTerms = DEFAULT_TERMS
    Inv.DueDate = DateAdd("d", nTerms, Inv.InvoiceDate)
    Inv.Status = INV_STATUS_DRAFT
    Inv.LineCount = 0
    Inv.Notes = ""
End Sub

Public Function StatusText(ByVal Status As Integer) As String
    Select Case Status
        Case INV_STATUS_DRAFT
            StatusText = "Draft"
        Case INV_STATUS_POSTED
            StatusText = "Posted"
        Case INV_STATUS_PAID
            StatusText = "Paid"
        Case INV_STATUS_VOID
            StatusText = "Void"
        Case Else
            StatusText = "Unknown (" & Status & ")"
    End Select
End Function

'----------------------------------------------------------------
' AgeBand - which column of the aged debt report an invoice is in
'----------------------------------------------------------------
Public Function AgeBand(ByVal DueDate As Date, Optional ByVal AsAt As Variant) As Integer
    Dim nDays As Long

    If IsMissing(AsAt) Then AsAt = Date
    nDays = DateDiff("d", DueDate, AsAt)

    Select Case nDays
        Case Is <= 0
            AgeBand = 0
        Case 1 To 30
            AgeBand = 1
        Case 31 To 60
            AgeBand = 2
        Case 61, 62 To 90
            AgeBand = 3
        Case Else
            AgeBand = 4
    End Select
End Function

'----------------------------------------------------------------
' PostInvoice - gives the draft a number and writes it away
'----------------------------------------------------------------
Public Function PostInvoice(Inv As InvoiceHeader) As Boolean
    Dim sSQL As String
    Dim i As Integer
    Dim bInTrans As Boolean

    On Error GoTo PostInvoice_Err

    If Inv.Status <> INV_STATUS_DRAFT Then
        mLastError = "Only draft invoices can be posted."
        Exit Function
    ElseIf Inv.LineCount = 0 Then
        mLastError = "The invoice has no lines."
        Exit Function
    End If

    BeginTrans
    bInTrans = True

    Inv.InvoiceNo = NextInvoiceNumber()
    sSQL = "INSERT INTO Invoices (InvoiceNo, CustomerID, InvoiceDate, DueDate, " & _
           "Status, NetAmount, TaxAmount, Notes) VALUES (" & _
           Inv.InvoiceNo & ", " & Inv.CustomerID & ", " & _
           SqlDate(Inv.InvoiceDate) & ", " & SqlDate(Inv.DueDate) & ", " & _
           INV_STATUS_POSTED & ", " & Str$(InvoiceNet(Inv)) & ", " & _
           Str$(InvoiceTax(Inv)) & ", " & SqlText(Inv.Notes) & ")"
    ExecuteSQL sSQL

    For i = 1 To Inv.LineCount
        With Inv.Lines(i)
            sSQL = "INSERT INTO InvoiceLines (InvoiceNo, LineNo, ProductCode, " _
                 & "Description, Quantity, UnitPrice, Discount, TaxBand) VALUES (" _
                 & Inv.InvoiceNo & ", " & i & ", " & SqlText(Trim$(.ProductCode)) _
                 & ", " & SqlText(.Description) & ", " & Str$(.Quantity) _
                 & ", " & Str$(.UnitPrice) & ", " & Str$(.DiscountPct) _
                 & ", " & .TaxBand & ")"
        End With
        ExecuteSQL sSQL
    Next i

    CommitTrans
    bInTrans = False
    Inv.Status = INV_STATUS_POSTED
    WriteLog "Posted invoice " & Inv.InvoiceNo & " for customer " & Inv.CustomerID
    PostInvoice = True
    Exit Function

PostInvoice_Err:
    mLastError = "Error " & Err.Number & " posting invoice: " & Err.Description
    If bInTrans Then Rollback
    Inv.InvoiceNo = 0
    WriteLog mLastError
    PostInvoice = False
End Function

Private Function NextInvoiceNumber() As Long
    Dim rs As Object
    Set rs = OpenRecordset("SELECT MAX(InvoiceNo) AS LastNo FROM Invoices")
    If rs.EOF Then
        NextInvoiceNumber = 1000
    ElseIf IsNull(rs!LastNo) Then
        NextInvoiceNumber = 1000
    Else
        NextInvoiceNumber = rs!LastNo + 1
    End If
    rs.Close
    Set rs = Nothing
End Function

' Void an invoice. Paid ones cannot be voided; they need a credit note.
Public Function VoidInvoice(ByVal InvoiceNo As Long, ByVal Reason As String) As Boolean
	Dim rs As Object
	Dim nStatus As Integer

	On Error GoTo ErrHandler

	Set rs = OpenRecordset("SELECT Status FROM Invoices WHERE InvoiceNo = " & InvoiceNo)
	If rs.EOF Then
		mLastError = "Invoice " & InvoiceNo & " not found."
		GoTo Done
	End If
	nStatus = rs!Status
	rs.Close

	If nStatus = INV_STATUS_PAID Then
		mLastError = "Invoice " & InvoiceNo & " is paid; raise a credit note instead."
	ElseIf nStatus = INV_STATUS_VOID Then
		VoidInvoice = True     ' nothing to do
	Else
		ExecuteSQL "UPDATE Invoices SET Status = " & INV_STATUS_VOID & _
			", Notes = Notes & " & SqlText(" VOID: " & Reason) & _
			" WHERE InvoiceNo = " & InvoiceNo
		WriteLog "Voided invoice " & InvoiceNo & ": " & Reason
		VoidInvoice = True
	End If

Done:
	Set rs = Nothing
	Exit Function

ErrHandler:
	mLastError = Err.Description
	Resume Done
End Function

Public Function LastInvoiceError() As String
    LastInvoiceError = mLastError
End Function

'----------------------------------------------------------------
' FormatInvoiceText - plain text copy for the printer or e-mail
'----------------------------------------------------------------
Public Function FormatInvoiceText(Inv As InvoiceHeader) As String
    Dim s As String, i As Integer
    Dim sLine As String
    Const COL_DESC = 14
    Const COL_QTY = 46

    s = "INVOICE " & Format$(Inv.InvoiceNo, "000000") & vbCrLf
    s = s & "Date: " & Format$(Inv.InvoiceDate, "dd/mm/yyyy") & _
            "    Due: " & Format$(Inv.DueDate, "dd/mm/yyyy") & vbCrLf
    s = s & String$(72, "-") & vbCrLf

    For i = 1 To Inv.LineCount
        With Inv.Lines(i)
            sLine = Space$(72)
            Mid$(sLine, 1) = Trim$(.ProductCode)
            Mid$(sLine, COL_DESC) = Left$(.Description, 30)
            Mid$(sLine, COL_QTY) = PadLeft(Format$(.Quantity, "0.00"), 8)
            Mid$(sLine, 56) = PadLeft(Format$(LineNet(Inv.Lines(i)), "#,##0.00"), 12)
        End With
        s = s & RTrim$(sLine) & vbCrLf
    Next i

    s = s & String$(72, "-") & vbCrLf
    s = s & PadLeft("Net:  " & Format$(InvoiceNet(Inv), "#,##0.00"), 67) & vbCrLf
    s = s & PadLeft("Tax:  " & Format$(InvoiceTax(Inv), "#,##0.00"), 67) & vbCrLf
    s = s & PadLeft("Total: " & Format$(InvoiceGross(Inv), "#,##0.00"), 67) & vbCrLf
    If Len(Inv.Notes) Then s = s & vbCrLf & Inv.Notes & vbCrLf
    FormatInvoiceText = s
End Function

Public Function ProductDescription(ByVal Code As String) As String
    Dim rs As Object
    On Error Resume Next
    Set rs = OpenRecordset("SELECT Description FROM Products WHERE Code = " & SqlText(Code))
    If Err.Number <> 0 Then
        ProductDescription = "": Err.Clear: Exit Function
    End If
    If Not rs.EOF Then ProductDescription = rs!Description & "" Else ProductDescription = "(unknown product)"
    rs.Close
End Function

Public Function CustomerTerms(ByVal CustID As Long) As Integer
    Dim rs As Object
    On Error GoTo NoTerms
    Set rs = OpenRecordset("SELECT Terms FROM Customers WHERE CustomerID = " & CustID)
    If rs.EOF Then
       CustomerTerms = DEFAULT_TERMS
    Else
       CustomerTerms = Val(rs!Terms & "")
    End If
    rs.Close
    Exit Function
NoTerms:
    CustomerTerms = DEFAULT_TERMS
End Function

'----------------------------------------------------------------
' ApplyPayment - marks invoices paid, oldest first, until the
' amount is used up. Returns what is left over.
'----------------------------------------------------------------
Public Function ApplyPayment(ByVal CustID As Long, ByVal Amount As Currency) As Currency
    Dim rs As Object
    Dim cDue As Currency
    Dim nPaid As Integer

    On Error GoTo ApplyPayment_Err

    Set rs = OpenRecordset("SELECT InvoiceNo, NetAmount + TaxAmount AS Due " & _
                           "FROM Invoices WHERE CustomerID = " & CustID & _
                           " AND Status = " & INV_STATUS_POSTED & _
                           " ORDER BY DueDate")
    Do While Not rs.EOF And Amount > 0
        cDue = rs!Due
        If cDue <= Amount Then
            ExecuteSQL "UPDATE Invoices SET Status = " & INV_STATUS_PAID & _
                       " WHERE InvoiceNo = " & rs!InvoiceNo
            Amount = Amount - cDue
            nPaid = nPaid + 1
        Else
            Exit Do
        End If
        rs.MoveNext
    Loop
    rs.Close

    If nPaid > 0 Then WriteLog nPaid & " invoice(s) paid for customer " & CustID
    ApplyPayment = Amount
    Exit Function

ApplyPayment_Err:
    WriteLog "ApplyPayment: " & Err.Description
    Resume Next
End Function
'----------------------------------------------------------------
' Credit notes. Added by J. Okafor, 2000, for the returns desk.
'----------------------------------------------------------------
Public Function RaiseCreditNote(ByVal InvoiceNo As Long, ByVal Amount As Currency, _
                                ByVal Reason As String) As Long
    Dim rs As Object
    Dim nCustID As Long, cInvTotal As Currency
    Dim nCredit As Long
    Dim sSQL As String

    On Error GoTo Credit_Err

    Set rs = OpenRecordset("SELECT CustomerID, NetAmount + TaxAmount AS Total, Status " & _
                           "FROM Invoices WHERE InvoiceNo = " & InvoiceNo)
    If rs.EOF Then
        mLastError = "Invoice " & InvoiceNo & " not found."
        rs.Close
        Exit Function
    End If
    nCustID = rs!CustomerID
    cInvTotal = rs!Total
    If rs!Status = INV_STATUS_VOID Then
        mLastError = "Invoice " & InvoiceNo & " is void."
        rs.Close
        Exit Function
    End If
    rs.Close

    If Amount <= 0 Or Amount > cInvTotal Then
        mLastError = "A credit must be more than nothing and no more than " & _
                     Format$(cInvTotal, "#,##0.00") & "."
        Exit Function
    End If

    nCredit = NextInvoiceNumber()
    sSQL = "INSERT INTO Invoices (InvoiceNo, CustomerID, InvoiceDate, DueDate, Status, " _
         & "NetAmount, TaxAmount, Notes) VALUES (" & nCredit & ", " & nCustID & ", " _
         & SqlDate(Date) & ", " & SqlDate(Date) & ", " & INV_STATUS_POSTED & ", " _
         & Str$(-Amount) & ", 0, " & SqlText("Credit against " & InvoiceNo & ": " & Reason) & ")"
    ExecuteSQL sSQL
    WriteLog "Credit note " & nCredit & " for " & Format$(Amount, "0.00") & " against " & InvoiceNo
    RaiseCreditNote = nCredit
    Exit Function

Credit_Err:
    mLastError = Err.Description
    RaiseCreditNote = 0
End Function

' Statement text for one customer: every open item and a running balance
Public Function StatementText(ByVal CustID As Long) As String
Dim rs As Object
Dim s As String, cRunning As Currency
Dim nLines
  Set rs = OpenRecordset("SELECT InvoiceNo, InvoiceDate, NetAmount + TaxAmount AS Total " & _
      "FROM Invoices WHERE CustomerID = " & CustID & " AND Status = 1 ORDER BY InvoiceDate")
    s = "STATEMENT FOR ACCOUNT " & CustID & vbCrLf & vbCrLf
  Do While Not rs.EOF
      cRunning = cRunning + rs!Total
     s = s & Format$(rs!InvoiceDate, "dd/mm/yyyy") & "  " & PadLeft(CStr(rs!InvoiceNo), 8) _
         & PadLeft(Format$(rs!Total, "#,##0.00"), 14) _
         & PadLeft(Format$(cRunning, "#,##0.00"), 14) & vbCrLf
      nLines = nLines + 1
    rs.MoveNext
  Loop
  rs.Close
  If nLines = 0 Then s = s & "No open items." & vbCrLf
    s = s & vbCrLf & "Balance due: " & Format$(cRunning, "#,##0.00") & vbCrLf   
  StatementText = s
End Function

Public Function OverdueInvoices(Optional ByVal MinDays As Integer = 1) As Variant
    Dim rs As Object
    Dim a() As Long, n As Long

    Rem a list of numbers only; the caller looks the rest up
    ReDim a(0 To 31)
    Set rs = OpenRecordset("SELECT InvoiceNo, DueDate FROM Invoices WHERE Status = " & _
                           INV_STATUS_POSTED & " ORDER BY DueDate")
    Do Until rs.EOF
        If DateDiff("d", rs!DueDate, Date) < MinDays Then Exit Do
        If n > UBound(a) Then ReDim Preserve a(0 To UBound(a) * 2 + 1)
        a(n) = rs!InvoiceNo: n = n + 1
        rs.MoveNext
    Loop
    rs.Close
    If n = 0 Then OverdueInvoices = Empty: Exit Function
    ReDim Preserve a(0 To n - 1)
    OverdueInvoices = a
End Function

Public Sub SendReminders()
    Dim v As Variant, vList As Variant
    Dim rs As Object
    Dim nSent As Integer, nSkipped As Integer
    Dim sBody As String

    vList = OverdueInvoices(14)
    If IsEmpty(vList) Then Exit Sub

    For Each v In vList
        Set rs = OpenRecordset("SELECT c.Name, c.Email, i.DueDate FROM Customers c, Invoices i " & _
                               "WHERE c.CustomerID = i.CustomerID AND i.InvoiceNo = " & v)
        If rs.EOF Then
            nSkipped = nSkipped + 1
        ElseIf Not IsValidEmail(Nz(rs!Email)) Then
            nSkipped = nSkipped + 1
        Else
            sBody = "Dear " & rs!Name & "," & vbCrLf & vbCrLf & _
                    "Our invoice " & v & " fell due on " & Format$(rs!DueDate, "d mmmm yyyy") & _
                    " and is still unpaid. Please arrange payment." & vbCrLf & vbCrLf & _
                    "Accounts Department"
            WriteTextFile AddBackslash(App.Path) & "OUTBOX\" & v & ".TXT", _
                          "To: " & rs!Email & vbCrLf & "Subject: Invoice " & v & vbCrLf & vbCrLf & sBody
            nSent = nSent + 1
        End If
        rs.Close
    Next
    WriteLog "Reminders: " & nSent & " written, " & nSkipped & " skipped"
End Sub
