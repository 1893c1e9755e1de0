VERSION 5.00
Begin VB.Form frmItem 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Item"
   ClientHeight    =   4110
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   6255
   KeyPreview      =   -1  'True
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   4110
   ScaleWidth      =   6255
   ShowInTaskbar   =   0   'False
   StartUpPosition =   1  'CenterOwner
   Begin VB.Frame fraStatus 
      Caption         =   "Status"
      Height          =   1335
      Left            =   3720
      TabIndex        =   8
      Top             =   120
      Width           =   2415
      Begin VB.OptionButton optStatus 
         Caption         =   "In stock"
         Height          =   255
         Index           =   0
         Left            =   120
         TabIndex        =   9
         Top             =   300
         Value           =   -1  'True
         Width           =   2055
      End
      Begin VB.OptionButton optStatus 
         Caption         =   "On order"
         Height          =   255
         Index           =   1
         Left            =   120
         TabIndex        =   10
         Top             =   600
         Width           =   2055
      End
      Begin VB.OptionButton optStatus 
         Caption         =   "Discontinued"
         Height          =   255
         Index           =   2
         Left            =   120
         TabIndex        =   11
         Top             =   900
         Width           =   2055
      End
   End
   Begin VB.TextBox txtCode 
      BeginProperty Font 
         Name            =   "Courier New"
         Size            =   9
         Charset         =   0
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   315
      Left            =   1320
      MaxLength       =   12
      TabIndex        =   1
      Top             =   120
      Width           =   2175
   End
   Begin VB.TextBox txtDescription 
      Height          =   315
      Left            =   1320
      TabIndex        =   3
      Top             =   540
      Width           =   2175
   End
   Begin VB.TextBox txtOnHand 
      Alignment       =   1  'Right Justify
      Height          =   315
      Left            =   1320
      TabIndex        =   5
      Text            =   "0"
      Top             =   960
      Width           =   975
   End
   Begin VB.TextBox txtCost 
      Alignment       =   1  'Right Justify
      Height          =   315
      Left            =   1320
      TabIndex        =   7
      Text            =   "0.00"
      Top             =   1380
      Width           =   975
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3720
      TabIndex        =   12
      Top             =   3600
      Width           =   1155
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   4980
      TabIndex        =   13
      Top             =   3600
      Width           =   1155
   End
   Begin VB.Label lblField 
      Caption         =   "&Code:"
      Height          =   255
      Index           =   0
      Left            =   120
      TabIndex        =   0
      Top             =   150
      Width           =   1095
   End
   Begin VB.Label lblField 
      Caption         =   "&Description:"
      Height          =   255
      Index           =   1
      Left            =   120
      TabIndex        =   2
      Top             =   570
      Width           =   1095
   End
   Begin VB.Label lblField 
      Caption         =   "On &hand:"
      Height          =   255
      Index           =   2
      Left            =   120
      TabIndex        =   4
      Top             =   990
      Width           =   1095
   End
   Begin VB.Label lblField 
      Caption         =   "Unit c&ost:"
      Height          =   255
      Index           =   3
      Left            =   120
      TabIndex        =   6
      Top             =   1410
      Width           =   1095
   End
End
Attribute VB_Name = "frmItem"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private WithEvents mItem As CStockItem
Attribute mItem.VB_VarHelpID = -1
Private mOK As Boolean
Private mLoading As Boolean

' Shows the dialog for an item; True when the user pressed OK and the item took the
' values. A new item is one whose code is still empty.
Public Function Edit(item As CStockItem, Optional owner As Form) As Boolean
    Set mItem = item
    mLoading = True
    txtCode.Text = item.Code
    txtCode.Locked = (item.Code <> "")
    txtDescription.Text = item.Description
    txtOnHand.Text = CStr(item.OnHand)
    txtCost.Text = Format$(item.UnitCost, "0.00")
    Select Case item.Status
        Case ssOrdered: optStatus(1).Value = True
        Case ssDiscontinued: optStatus(2).Value = True
        Case Else: optStatus(0).Value = True
    End Select
    mLoading = False
    If owner Is Nothing Then Show vbModal Else Show vbModal, owner
    Edit = mOK
    Set mItem = Nothing
End Function

Private Function Validate(ByRef which As Control) As String
    If Len(Trim$(txtCode.Text)) = 0 Then
        Set which = txtCode: Validate = "An item needs a code.": Exit Function
    End If
    If Not IsNumeric(txtOnHand.Text) Then
        Set which = txtOnHand
        Validate = "On hand must be a number."
    ElseIf Not IsNumeric(txtCost.Text) Then
        Set which = txtCost
        Validate = "The unit cost must be a number."
    ElseIf CCur(txtCost.Text) < 0 Then
        Set which = txtCost: Validate = "The unit cost cannot be negative."
    End If
End Function

Private Sub cmdOK_Click()
    Dim problem As String, badField As Control
    problem = Validate(badField)
    If problem <> "" Then
        MsgBox problem, vbExclamation, Caption
        badField.SetFocus
        Exit Sub
    End If
    On Error GoTo Refused
    mItem.BeginEdit
    If Not txtCode.Locked Then mItem.Code = txtCode.Text
    mItem.Description = txtDescription.Text
    mItem.UnitCost = CCur(txtCost.Text)
    mItem.EndEdit True
    mOK = True
    Hide
    Exit Sub
Refused:
    ' The class refuses a value with a message of its own; show it and stay open.
    MsgBox Err.Description, vbExclamation, Caption
    mItem.EndEdit False
End Sub

Private Sub cmdCancel_Click()
    mOK = False
    Hide
End Sub

Private Sub Form_KeyPress(KeyAscii As Integer)
    ' Digits only in the number fields; a comma in the cost becomes a point.
    If ActiveControl Is txtOnHand Then If KeyAscii >= 32 Then If KeyAscii < 48 Or KeyAscii > 57 Then KeyAscii = 0
    If ActiveControl Is txtCost Then
        If KeyAscii = 44 Then KeyAscii = 46
        If KeyAscii >= 32 And Not (KeyAscii >= 48 And KeyAscii <= 57) And KeyAscii <> 46 Then Beep: KeyAscii = 0
    End If
End Sub

Private Sub mItem_Changed(ByVal what As String)
    If mLoading Then Exit Sub
    Caption = "Item " & mItem.Code & IIf(what <> "", " *", "")
End Sub

Private Sub mItem_BelowReorderLevel(ByVal onHand As Long, ByVal level As Long)
    MsgBox "Only " & onHand & " left; the reorder level is " & level & ".", vbInformation, Caption
End Sub

Private Sub optStatus_Click(Index As Integer)
    Dim i As Integer
    If mLoading Then Exit Sub
    For i = optStatus.LBound To optStatus.UBound
        optStatus(i).FontBold = (i = Index)
    Next
End Sub

Private Sub txtCode_LostFocus()
    txtCode.Text = UCase$(Trim$(txtCode.Text))
End Sub

Private Sub txtCost_GotFocus()
    With txtCost
        .SelStart = 0
        .SelLength = Len(.Text)
    End With
End Sub
