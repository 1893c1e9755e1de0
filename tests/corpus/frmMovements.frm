VERSION 5.00
Object = "{CDE57A40-8B86-11D0-B3C6-00A0C90AEA82}#1.0#0"; "MSDATGRD.OCX"
Object = "{67397AA1-7FB1-11D0-B148-00A0C922E820}#6.0#0"; "MSADODC.OCX"
Begin VB.Form frmMovements 
   Caption         =   "Stock movements"
   ClientHeight    =   5895
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   9615
   BeginProperty Font 
      Name            =   "Tahoma"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   LinkTopic       =   "Form1"
   ScaleHeight     =   5895
   ScaleWidth      =   9615
   StartUpPosition =   3  'Windows Default
   Begin MSAdodcLib.Adodc adoMovements 
      Height          =   375
      Left            =   120
      Top             =   5400
      Visible         =   0   'False
      Width           =   2415
      _ExtentX        =   4260
      _ExtentY        =   661
      ConnectMode     =   0
      CursorLocation  =   3
      CommandType     =   8
      CursorType      =   3
      LockType        =   3
      Caption         =   "Movements"
      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
         Name            =   "Tahoma"
         Size            =   8.25
         Charset         =   0
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      _Version        =   393216
   End
   Begin MSDataGridLib.DataGrid grdMovements 
      Bindings        =   "frmMovements.frx":0000
      Height          =   4695
      Left            =   120
      TabIndex        =   0
      Top             =   600
      Width           =   9375
      _ExtentX        =   16536
      _ExtentY        =   8281
      _Version        =   393216
      AllowUpdate     =   0   'False
      HeadLines       =   1
      RowHeight       =   15
      BeginProperty HeadFont {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
         Name            =   "Tahoma"
         Size            =   8.25
         Charset         =   0
         Weight          =   700
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
         Name            =   "Tahoma"
         Size            =   8.25
         Charset         =   0
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      ColumnCount     =   3
      BeginProperty Column00 
         DataField       =   "ItemCode"
         Caption         =   "Item"
         BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =   0
            Format          =   ""
            HaveTrueFalseNull=   0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =   2057
            SubFormatType   =   0
         EndProperty
      EndProperty
      BeginProperty Column01 
         DataField       =   "Quantity"
         Caption         =   "Qty"
         BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =   1
            Format          =   "0"
            HaveTrueFalseNull=   0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =   2057
            SubFormatType   =   1
         EndProperty
      EndProperty
      BeginProperty Column02 
         DataField       =   "When"
         Caption         =   "Date"
         BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =   0
            Format          =   ""
            HaveTrueFalseNull=   0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =   2057
            SubFormatType   =   0
         EndProperty
      EndProperty
      SplitCount      =   1
      BeginProperty Split0 
         BeginProperty Column00 
            ColumnWidth     =   1800
         EndProperty
         BeginProperty Column01 
            Alignment       =   1
            ColumnWidth     =   900
         EndProperty
         BeginProperty Column02 
            ColumnWidth     =   1800
         EndProperty
      EndProperty
   End
   Begin VB.ComboBox cboKind 
      Height          =   315
      Left            =   120
      Style           =   2  'Dropdown List
      TabIndex        =   1
      Top             =   120
      Width           =   2175
   End
   Begin VB.CommandButton cmdRefresh 
      Caption         =   "&Refresh"
      Height          =   375
      Left            =   8280
      TabIndex        =   2
      Top             =   120
      Width           =   1215
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileExport 
         Caption         =   "&Export..."
         Shortcut        =   ^E
      End
      Begin VB.Menu mnuFileSep 
         Caption         =   "-"
      End
      Begin VB.Menu mnuFileClose 
         Caption         =   "&Close"
      End
   End
End
Attribute VB_Name = "frmMovements"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private mFilter As MovementKind
Private mConnection As String

Private Sub Form_Load()
    With cboKind
        .AddItem "All movements"
        .AddItem "Receipts": .ItemData(.NewIndex) = mkReceipt
        .AddItem "Issues": .ItemData(.NewIndex) = mkIssue
        .AddItem "Transfers": .ItemData(.NewIndex) = mkTransfer
        .ListIndex = 0
    End With
    mConnection = ReadSetting("Connection", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" & App.Path & "\stock.mdb")
    LoadGrid mConnection, Empty, _
        "SELECT ItemCode, Quantity, [When] FROM Movements ORDER BY [When] DESC"
End Sub

' Binds the grid to a query. filter: a movement kind, or Empty for all of them.
' The SQL is built here, so a kind is never read from the user's text: _
  "SELECT ... WHERE Kind = 1" and never "... WHERE Kind = '" & text & "'".
Private Sub LoadGrid(ByVal connection As String, ByVal filter As Variant, _
                     Optional ByVal sql As String = "", Optional ByVal maxRows As Long = 0, _
                     Optional ByVal refreshOnly As Boolean = False)
    Dim where As String
    On Error GoTo Failed
    If IsEmpty(filter) Then
        where = ""
    Else
        where = " WHERE Kind = " & CStr(CLng(filter))
    End If
    If sql = "" Then sql = "SELECT ItemCode, Quantity, [When] FROM Movements" & where & _
        " ORDER BY [When] DESC"
    With adoMovements
        If Not refreshOnly Then .ConnectionString = connection
        .RecordSource = sql
        If maxRows > 0 Then .MaxRecords = maxRows
        .Refresh
    End With
    Set grdMovements.DataSource = adoMovements
    Caption = "Stock movements (" & adoMovements.Recordset.RecordCount & ")"
    Exit Sub
Failed:
    ReportError "frmMovements.LoadGrid"
End Sub

Private Sub cboKind_Click()
    If cboKind.ListIndex <= 0 Then
        LoadGrid mConnection, Empty
    Else
        LoadGrid mConnection, cboKind.ItemData(cboKind.ListIndex)
    End If
End Sub

Private Sub cmdRefresh_Click()
    LoadGrid mConnection, Empty, , , True
End Sub

Private Sub Form_Resize()
    If WindowState = vbMinimized Then Exit Sub
    On Error Resume Next
    grdMovements.Move 120, 600, ScaleWidth - 240, ScaleHeight - 720
    cmdRefresh.Left = ScaleWidth - cmdRefresh.Width - 120
End Sub

Private Sub grdMovements_DblClick()
    Dim code As String, i As Long
    If adoMovements.Recordset Is Nothing Then Exit Sub
    If adoMovements.Recordset.EOF Then Exit Sub
    code = adoMovements.Recordset!ItemCode & ""
    i = FindItem(code)
    If i > 0 Then MsgBox gItems(i).Description & vbCrLf & StatusText(gItems(i).Status), vbInformation, code Else MsgBox "No item " & code, vbExclamation
End Sub

Private Sub mnuFileExport_Click()
    Dim f As Integer, path As String, rs As Object, n As Long
    path = App.Path & "\movements.csv"
    Set rs = adoMovements.Recordset
    If rs Is Nothing Then Exit Sub
    On Error GoTo Failed
    f = FreeFile
    Open path For Output As #f
    Print #f, "Item,Quantity,Date"
    rs.MoveFirst
    Do Until rs.EOF
        Print #f, CsvField(rs!ItemCode & ""); ","; rs!Quantity; ","; Format$(rs!When, "yyyy-mm-dd")
        n = n + 1: rs.MoveNext
    Loop
    Close #f
    MsgBox n & " movements written to " & path, vbInformation, APP_TITLE
    Exit Sub
Failed:
    ReportError "frmMovements.mnuFileExport_Click"
    Close
End Sub

Private Sub mnuFileClose_Click()
    Unload Me
End Sub
