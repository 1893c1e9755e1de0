Attribute VB_Name = "modDatabase"
'********************************************************************
'*  modDatabase                                                     *
'*  Opens the accounts database and hands out recordsets.           *
'*  All SQL goes through here so the connection lives in one place. *
'********************************************************************
Option Explicit

Public Enum DbEngine
    dbeJet = 1
    dbeSqlServer = 2
    dbeOracle = 3
End Enum

Public Type ConnectionInfo
    Engine As DbEngine
    Server As String
    DatabaseName As String
    UserName As String
    Timeout As Integer
End Type

Private mConn As Object              ' ADODB.Connection
Private mInfo As ConnectionInfo
Private mTransLevel As Integer
Private mLastSQL As String
Public gReadOnly As Boolean

Private Const adOpenForwardOnly = 0
Private Const adOpenKeyset = 1
Private Const adLockReadOnly = 1
Private Const adLockOptimistic = 3
Private Const adCmdText = 1
Private Const adStateOpen = 1

'--------------------------------------------------------------------
' OpenDatabase - reads the connection details and connects
'--------------------------------------------------------------------
Public Function OpenDatabase() As Boolean
    Dim sConnect As String

    On Error GoTo OpenDatabase_Err

    With mInfo
        .Engine = ReadIniLong("Database", "Engine", dbeJet)
        .Server = ReadIniString("Database", "Server", "")
        .DatabaseName = ReadIniString("Database", "Name", AddBackslash(App.Path) & "ACCOUNTS.MDB")
        .UserName = ReadIniString("Database", "User", "")
        .Timeout = ReadIniLong("Database", "Timeout", 30)
    End With

    sConnect = BuildConnectString(mInfo)
    Set mConn = CreateObject("ADODB.Connection")
    mConn.ConnectionTimeout = mInfo.Timeout
    mConn.CommandTimeout = mInfo.Timeout * 2
    mConn.Open sConnect

    gReadOnly = ReadIniBool("Database", "ReadOnly", False)  
    WriteLog "Connected to " & mInfo.DatabaseName
    OpenDatabase = True
    Exit Function

OpenDatabase_Err:
    WriteLog "OpenDatabase failed: " & Err.Number & " " & Err.Description
    MsgBox "The accounts database could not be opened." & vbCrLf & vbCrLf & _
           Err.Description, vbCritical, App.Title
    Set mConn = Nothing
    OpenDatabase = False
End Function

Private Function BuildConnectString(Info As ConnectionInfo) As String
    Dim s As String

    Select Case Info.Engine
        Case dbeJet
            s = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" & Info.DatabaseName
        Case dbeSqlServer
            s = "Provider=SQLOLEDB;Data Source=" & Info.Server & _
                ";Initial Catalog=" & Info.DatabaseName
            If Len(Info.UserName) = 0 Then
                s = s & ";Integrated Security=SSPI"
            Else
                s = s & ";User ID=" & Info.UserName
            End If
        Case dbeOracle
            s = "Provider=MSDAORA;Data Source=" & Info.Server & ";User ID=" & Info.UserName
        Case Else
            Err.Raise vbObjectError + 1001, "BuildConnectString", "Unknown engine " & Info.Engine
    End Select
    BuildConnectString = s
End Function

Public Sub CloseDatabase()
    On Error Resume Next
    If Not mConn Is Nothing Then
        Do While mTransLevel > 0
            mConn.RollbackTrans
            mTransLevel = mTransLevel - 1
        Loop
        If mConn.State = adStateOpen Then mConn.Close
    End If
    Set mConn = Nothing
End Sub

Public Function IsConnected() As Boolean
    If mConn Is Nothing Then
        IsConnected = False
    Else
        IsConnected = (mConn.State = adStateOpen)
    End If
End Function

'--------------------------------------------------------------------
' OpenRecordset - read-only, forward-only unless asked otherwise
'--------------------------------------------------------------------
Public Function OpenRecordset(ByVal sSQL As String, Optional ByVal Updatable As Boolean = False) As Object
    Dim rs As Object

    If Not IsConnected() Then
        If Not OpenDatabase() Then Err.Raise vbObjectError + 1002, "OpenRecordset", "No database"
    End If

    mLastSQL = sSQL
    Set rs = CreateObject("ADODB.Recordset")
    If Updatable Then
        rs.Open sSQL, mConn, adOpenKeyset, adLockOptimistic, adCmdText
    Else
        rs.Open sSQL, mConn, adOpenForwardOnly, adLockReadOnly, adCmdText
    End If
    Set OpenRecordset = rs
End Function

Public Function ExecuteSQL(ByVal sSQL As String) As Long
    Dim nAffected As Long

    If gReadOnly Then
        Err.Raise vbObjectError + 1003, "ExecuteSQL", "The database is open read-only."
    End If
    mLastSQL = sSQL
    mConn.Execute sSQL, nAffected, adCmdText
    ExecuteSQL = nAffected
End Function

Public Function LookupValue(ByVal sField As String, ByVal sTable As String, _
                            Optional ByVal sWhere As String = "", _
                            Optional ByVal Default As Variant = Null) As Variant
    Dim rs As Object
    Dim sSQL As String

    On Error GoTo Lookup_Err
    sSQL = "SELECT " & sField & " FROM " & sTable
    If Len(sWhere) > 0 Then sSQL = sSQL & " WHERE " & sWhere

    Set rs = OpenRecordset(sSQL)
    If rs.EOF Then
        LookupValue = Default
    Else
        LookupValue = rs.Fields(0).Value
    End If
    rs.Close
    Set rs = Nothing
    Exit Function

Lookup_Err:
    LookupValue = Default
End Function

Public Function RecordCount(ByVal sTable As String, Optional ByVal sWhere As String) As Long
    RecordCount = Nz(LookupValue("COUNT(*)", sTable, sWhere, 0), 0)
End Function

'--------------------------------------------------------------------
' Transactions nest: only the outermost one reaches the server
'--------------------------------------------------------------------
Public Sub BeginTrans()
    If mTransLevel = 0 Then mConn.BeginTrans
    mTransLevel = mTransLevel + 1 
End Sub

Public Sub CommitTrans()
    If mTransLevel = 0 Then Exit Sub
    mTransLevel = mTransLevel - 1
    If mTransLevel = 0 Then mConn.CommitTrans
End Sub

Public Sub Rollback()
    If mTransLevel > 0 Then
        mConn.RollbackTrans
        mTransLevel = 0
    End If
End Sub

Public Function LastSQL() As String
    LastSQL = mLastSQL
End Function

'--------------------------------------------------------------------
' Customer records
'--------------------------------------------------------------------
Public Function LoadCustomer(ByVal CustID As Long, Cust As Object) As Boolean
    Dim rs As Object

    On Error GoTo LoadCustomer_Err
    Set rs = OpenRecordset("SELECT * FROM Customers WHERE CustomerID = " & CustID)
    If rs.EOF Then GoTo LoadCustomer_Exit

    With Cust
        .CustomerID = rs!CustomerID
        .Name = Nz(rs!Name)
        .Address1 = Nz(rs!Address1)
        .Address2 = Nz(rs!Address2)
        .Town = Nz(rs!Town)
        .Postcode = Nz(rs!Postcode)
        .Phone = Nz(rs!Phone)
        .Email = Nz(rs!Email)
        .CreditLimit = Nz(rs!CreditLimit, 0)
        .Terms = Nz(rs!Terms, 30)
        .OnStop = (Nz(rs!OnStop, 0) <> 0)
        .Dirty = False
    End With
    LoadCustomer = True

LoadCustomer_Exit:
    On Error Resume Next
    rs.Close
    Set rs = Nothing
    Exit Function

LoadCustomer_Err:
    WriteLog "LoadCustomer " & CustID & ": " & Err.Description
    Resume LoadCustomer_Exit
End Function

Public Function SaveCustomer(Cust As Object) As Boolean
    Dim rs As Object
    Dim bNew As Boolean

    On Error GoTo SaveCustomer_Err

    bNew = (Cust.CustomerID = 0)
    If bNew Then
        Set rs = OpenRecordset("SELECT * FROM Customers WHERE 1 = 0", True)
        rs.AddNew
    Else
        Set rs = OpenRecordset("SELECT * FROM Customers WHERE CustomerID = " & Cust.CustomerID, True)
        If rs.EOF Then Err.Raise vbObjectError + 1010, , "Customer " & Cust.CustomerID & " has gone."
    End If

    rs!Name = Cust.Name
    rs!Address1 = Cust.Address1: rs!Address2 = Cust.Address2
    rs!Town = Cust.Town
    rs!Postcode = UCase$(Cust.Postcode)
    rs!Phone = Cust.Phone
    rs!Email = LCase$(Cust.Email)
    rs!CreditLimit = Cust.CreditLimit
    rs!Terms = Cust.Terms
    rs!OnStop = IIf(Cust.OnStop, 1, 0)
    rs.Update

    If bNew Then Cust.CustomerID = rs!CustomerID
    rs.Close
    Cust.Dirty = False
    SaveCustomer = True
    Exit Function

SaveCustomer_Err:
    WriteLog "SaveCustomer: " & Err.Description & " [" & mLastSQL & "]"
    MsgBox "The customer could not be saved:" & vbCrLf & Err.Description, vbExclamation
    SaveCustomer = False
End Function

Public Function CustomerBalance(ByVal CustID As Long) As Currency
    Dim v As Variant
    v = LookupValue("SUM(NetAmount + TaxAmount)", "Invoices", _
                    "CustomerID = " & CustID & " AND Status = 1", 0)
    CustomerBalance = Nz(v, 0)
End Function

'--------------------------------------------------------------------
' FillList - loads a list or combo box from a two-column query
'--------------------------------------------------------------------
Public Sub FillList(ctl As Control, ByVal sSQL As String, Optional ByVal AddBlank As Boolean)
    Dim rs As Object
    Dim nOldPointer As Integer

    nOldPointer = Screen.MousePointer
    Screen.MousePointer = vbHourglass
    ctl.Clear
    If AddBlank Then
        ctl.AddItem "(none)"
        ctl.ItemData(ctl.NewIndex) = 0
    End If

    Set rs = OpenRecordset(sSQL)
    Do Until rs.EOF
        ctl.AddItem rs.Fields(1).Value & ""
        ctl.ItemData(ctl.NewIndex) = rs.Fields(0).Value
        rs.MoveNext
    Loop
    rs.Close
    Screen.MousePointer = nOldPointer
End Sub

Public Function SearchCustomers(ByVal sText As String) As Collection
    Dim rs As Object
    Dim col As New Collection
    Dim sWhere As String

    sText = Trim$(sText)
    If Len(sText) = 0 Then
        Set SearchCustomers = col
        Exit Function
    End If

    If IsNumeric(sText) Then
        sWhere = "CustomerID = " & CLng(sText)
    Else
        sWhere = "Name LIKE " & SqlText(sText & "%") & " OR Town LIKE " & SqlText(sText & "%")
    End If

    Set rs = OpenRecordset("SELECT CustomerID, Name, Town FROM Customers WHERE " & sWhere & _
                           " ORDER BY Name")
    While Not rs.EOF
        col.Add rs!CustomerID & vbTab & rs!Name & vbTab & Nz(rs!Town), "K" & rs!CustomerID
        rs.MoveNext
    Wend
    rs.Close
    Set SearchCustomers = col
End Function

Public Function CompactDatabase() As Boolean
    Dim sFile As String, sTemp As String
    Dim je As Object

    If mInfo.Engine <> dbeJet Then Exit Function
    On Error GoTo Compact_Err

    CloseDatabase
    sFile = mInfo.DatabaseName
    sTemp = ChangeExtension(sFile, "tmp")
    If FileExists(sTemp) Then Kill sTemp

    Set je = CreateObject("JRO.JetEngine")
    je.CompactDatabase "Data Source=" & sFile, "Data Source=" & sTemp
    Set je = Nothing

    If BackupFile(sFile) = "" Then GoTo Compact_Err
    Kill sFile
    Name sTemp As sFile
    CompactDatabase = OpenDatabase()
    Exit Function

Compact_Err:
    WriteLog "CompactDatabase: " & Err.Description
    CompactDatabase = False
    Call OpenDatabase
End Function
