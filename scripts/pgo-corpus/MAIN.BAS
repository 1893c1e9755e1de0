Attribute VB_Name = "modMain"
'---------------------------------------------------------------------------
' modMain - start-up, shut-down and the odd global helper
'
' Sub Main is the start-up object (Project / Properties).
'---------------------------------------------------------------------------
Option Explicit

Private Declare Function FindWindow Lib "user32" Alias "FindWindowA" (ByVal lpClassName As String, ByVal lpWindowName As String) As Long
Private Declare Function SetForegroundWindow Lib "user32" (ByVal hWnd As Long) As Long
Private Declare Function GetUserName Lib "advapi32.dll" Alias "GetUserNameA" _
        (ByVal lpBuffer As String, nSize As Long) As Long
Private Declare Function GetComputerName Lib "kernel32" Alias "GetComputerNameA" _
        (ByVal lpBuffer As String, nSize As Long) As Long
Private Declare Function GetTickCount Lib "kernel32" () As Long

Public Const APP_TITLE = "Sales Ledger"
Public Const APP_KEY = "SalesLedger"

Public gLog As clsLog
Public gCustomers As clsCustomers
Public gUserName As String
Public gMachine As String
Public gStartTicks As Long
Global gShuttingDown As Boolean

Public Enum AppMode
    amNormal = 0
    amReadOnly = 1
    amMaintenance = 2
End Enum

Public gMode As AppMode

Sub Main()
    Dim sCmd As String
    Dim hPrev As Long

    gStartTicks = GetTickCount()

    ' only one copy at a time: bring the running one to the front
    If App.PrevInstance Then
        hPrev = FindWindow(vbNullString, APP_TITLE)
        If hPrev <> 0 Then SetForegroundWindow hPrev
        End
    End If

    Set gLog = New clsLog
    gLog.FileName = AddBackslash(App.Path) & "LEDGER.LOG"
    gLog.Level = ReadIniLong("Log", "Level", 2)
    gLog.WriteEntry "Started version " & App.Major & "." & App.Minor & "." & App.Revision

    gUserName = CurrentUser()
    gMachine = ComputerName()

    sCmd = UCase$(Trim$(Command$))
    Select Case True
        Case InStr(sCmd, "/READONLY") > 0
            gMode = amReadOnly
        Case InStr(sCmd, "/MAINT") > 0
            gMode = amMaintenance
        Case Else
            gMode = amNormal
    End Select

    If Not OpenDatabase() Then
        gLog.WriteEntry "Stopping: no database"
        Set gLog = Nothing
        Exit Sub
    End If
    If gMode = amReadOnly Then gReadOnly = True

    Set gCustomers = New clsCustomers
    frmMain.Show
End Sub

Public Sub ShutDown()
    On Error Resume Next
    If gShuttingDown Then Exit Sub
    gShuttingDown = True

    Dim frm As Form
    For Each frm In Forms
        If Not frm Is frmMain Then Unload frm
    Next frm

    Set gCustomers = Nothing
    CloseDatabase
    If Not gLog Is Nothing Then
        gLog.WriteEntry "Stopped after " & Format$((GetTickCount() - gStartTicks) / 60000, "0.0") & " minutes"
        Set gLog = Nothing
    End If
End Sub

' WriteLog - short cut used all over the program
Public Sub WriteLog(ByVal sText As String)
    If gLog Is Nothing Then Exit Sub
    gLog.WriteEntry sText
End Sub

Public Function CurrentUser() As String
    Dim sBuf As String, nLen As Long
    nLen = 255
    sBuf = String$(nLen, 0)
    If GetUserName(sBuf, nLen) Then CurrentUser = Left$(sBuf, nLen - 1) Else CurrentUser = "unknown"
End Function

Public Function ComputerName() As String
    Dim sBuf As String, nLen As Long
    nLen = 64
    sBuf = String$(nLen, 0)
    If GetComputerName(sBuf, nLen) <> 0 Then
        ComputerName = Left$(sBuf, nLen)
    End If
End Function

'---------------------------------------------------------------------------
' CenterForm - puts a form in the middle of the screen or its owner
'---------------------------------------------------------------------------
Public Sub CenterForm(frm As Form, Optional Owner As Variant)
    Dim nLeft As Single, nTop As Single

    If IsMissing(Owner) Then
        nLeft = (Screen.Width - frm.Width) / 2
        nTop = (Screen.Height - frm.Height) / 2
    Else
        nLeft = Owner.Left + (Owner.Width - frm.Width) / 2
        nTop = Owner.Top + (Owner.Height - frm.Height) / 2
    End If
    If nLeft < 0 Then nLeft = 0
    If nTop < 0 Then nTop = 0
    frm.Move nLeft, nTop
End Sub

Public Sub SaveFormPosition(frm As Form)
    Dim sKey As String
    sKey = frm.Name
    If frm.WindowState = vbNormal Then
        WriteIniString "Windows", sKey & ".Left", CStr(frm.Left)
        WriteIniString "Windows", sKey & ".Top", CStr(frm.Top)
        WriteIniString "Windows", sKey & ".Width", CStr(frm.Width)
        WriteIniString "Windows", sKey & ".Height", CStr(frm.Height)
    End If
    WriteIniString "Windows", sKey & ".State", CStr(frm.WindowState)
End Sub

Public Sub RestoreFormPosition(frm As Form)
    Dim l As Long, t As Long, w As Long, h As Long
    Dim nState As Integer

    l = ReadIniLong("Windows", frm.Name & ".Left", -1)
    t = ReadIniLong("Windows", frm.Name & ".Top", -1)
    w = ReadIniLong("Windows", frm.Name & ".Width", frm.Width)
    h = ReadIniLong("Windows", frm.Name & ".Height", frm.Height)
    nState = ReadIniLong("Windows", frm.Name & ".State", vbNormal)

    If l < 0 Or t < 0 Or l > Screen.Width - 600 Or t > Screen.Height - 600 Then
        CenterForm frm
    Else
        frm.Move l, t, w, h
    End If
    If nState = vbMaximized Then frm.WindowState = vbMaximized
End Sub

'---------------------------------------------------------------------------
' ErrorBox - the standard message for an unexpected error
'---------------------------------------------------------------------------
Public Sub ErrorBox(ByVal sWhere As String, Optional ByVal nErr As Long = -1, _
                    Optional ByVal sDesc As String = "")
    Dim sMsg As String

    If nErr = -1 Then nErr = Err.Number
    If Len(sDesc) = 0 Then sDesc = Err.Description

    sMsg = "An unexpected error has occurred." & vbCrLf & vbCrLf _
         & "Where:  " & sWhere & vbCrLf _
         & "Error:  " & nErr & vbCrLf _
         & "Detail: " & sDesc & vbCrLf & vbCrLf _
         & "Please note these details and tell the office manager."
    WriteLog "ERROR in " & sWhere & ": " & nErr & " " & sDesc
    MsgBox sMsg, vbCritical, APP_TITLE
End Sub

Public Function Confirm(ByVal sQuestion As String, Optional ByVal DefaultNo As Boolean) As Boolean
    Dim nStyle As VbMsgBoxStyle
    nStyle = vbQuestion + vbYesNo
    If DefaultNo Then nStyle = nStyle + vbDefaultButton2
    Confirm = (MsgBox(sQuestion, nStyle, APP_TITLE) = vbYes)
End Function

'---------------------------------------------------------------------------
' Aged debt report, written to a text file and shown in Notepad
'---------------------------------------------------------------------------
Public Sub AgedDebtReport(Optional ByVal AsAt As Date)
  Dim rs As Object
  Dim aTotals(0 To 4) As Currency
  Dim nBand As Integer, i As Integer
  Dim sOut As String, sFile As String
  Dim nLast As Long
  Dim cRow(0 To 4) As Currency

  If AsAt = 0 Then AsAt = Date
  On Error GoTo Report_Err

  Set rs = OpenRecordset("SELECT c.CustomerID, c.Name, i.DueDate, i.NetAmount + i.TaxAmount AS Due " & _
                         "FROM Customers c INNER JOIN Invoices i ON c.CustomerID = i.CustomerID " & _
                         "WHERE i.Status = 1 ORDER BY c.Name, i.DueDate")

  sOut = Center("AGED DEBT AS AT " & Format$(AsAt, "dd/mm/yyyy"), 100) & vbCrLf & vbCrLf
  sOut = sOut & PadRight("Customer", 40) & PadLeft("Current", 12) & PadLeft("1-30", 12) _
       & PadLeft("31-60", 12) & PadLeft("61-90", 12) & PadLeft("90+", 12) & vbCrLf
  sOut = sOut & String$(100, "=") & vbCrLf

  nLast = -1
  Do Until rs.EOF
    If rs!CustomerID <> nLast Then
      If nLast <> -1 Then GoSub PrintRow
      nLast = rs!CustomerID
      sOut = sOut & PadRight(Left$(rs!Name, 38), 40)
      Erase cRow
    End If
    nBand = AgeBand(rs!DueDate, AsAt)
    cRow(nBand) = cRow(nBand) + rs!Due
    aTotals(nBand) = aTotals(nBand) + rs!Due
    rs.MoveNext
  Loop
  If nLast <> -1 Then GoSub PrintRow
  rs.Close

  sOut = sOut & String$(100, "=") & vbCrLf & PadRight("TOTAL", 40)
  For i = 0 To 4
    sOut = sOut & PadLeft(Format$(aTotals(i), "#,##0.00"), 12)
  Next i
  sOut = sOut & vbCrLf

  sFile = TempFile("age")
  WriteTextFile sFile, sOut
  Shell "notepad.exe " & sFile, vbNormalFocus
  Exit Sub

PrintRow:
  For i = 0 To 4
    sOut = sOut & PadLeft(Format$(cRow(i), "#,##0.00"), 12)
  Next i
  sOut = sOut & vbCrLf
  Return

Report_Err:
  ErrorBox "AgedDebtReport"
End Sub

'---------------------------------------------------------------------------
' ExportCustomers - CSV file for the mail-merge
'---------------------------------------------------------------------------
Public Function ExportCustomers(ByVal sFile As String) As Long
	Dim rs As Object
	Dim hFile As Integer
	Dim n As Long
	Dim aRow(0 To 5) As String

	On Error GoTo Export_Err
	Set rs = OpenRecordset("SELECT Name, Address1, Address2, Town, Postcode, Email " & _
		"FROM Customers WHERE OnStop = 0 ORDER BY Postcode")
	hFile = FreeFile
	Open sFile For Output As #hFile
	Print #hFile, "Name,Address1,Address2,Town,Postcode,Email"
	While Not rs.EOF
		aRow(0) = Nz(rs!Name): aRow(1) = Nz(rs!Address1): aRow(2) = Nz(rs!Address2)
		aRow(3) = Nz(rs!Town): aRow(4) = Nz(rs!Postcode): aRow(5) = Nz(rs!Email)
		Print #hFile, JoinCsv(aRow)
		n = n + 1
		rs.MoveNext
	Wend
	Close #hFile
	rs.Close
	ExportCustomers = n
	Exit Function

Export_Err:
	If hFile <> 0 Then Close #hFile
	ErrorBox "ExportCustomers"
	ExportCustomers = -1
End Function
