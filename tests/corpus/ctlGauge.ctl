VERSION 5.00
Begin VB.UserControl ctlGauge 
   BackColor       =   &H80000005&
   ClientHeight    =   360
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   2880
   BeginProperty Font 
      Name            =   "Tahoma"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   ScaleHeight     =   24
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   192
   ToolboxBitmap   =   "ctlGauge.ctx":0000
   Begin VB.PictureBox picBar 
      Appearance      =   0  'Flat
      BackColor       =   &H0000C000&
      BorderStyle     =   0  'None
      Height          =   360
      Left            =   0
      ScaleHeight     =   24
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   64
      TabIndex        =   0
      Top             =   0
      Width           =   960
   End
   Begin VB.Label lblText 
      Alignment       =   2  'Center
      BackStyle       =   0  'Transparent
      Caption         =   "0 %"
      Height          =   255
      Left            =   0
      TabIndex        =   1
      Top             =   45
      Width           =   2880
   End
End
Attribute VB_Name = "ctlGauge"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Attribute VB_Description = "A stock level gauge: a bar and its percentage"
' A gauge for the stock level of an item: the bar turns amber below the reorder level
' and red when nothing is left.
Option Explicit

Public Enum GaugeStyle
    gsPercent = 0
    gsCount = 1
    gsNone = 2
End Enum

Private Const DEF_MAX = 100
Private Const COLOUR_OK = &HC000&, COLOUR_LOW = &H80FF&, COLOUR_EMPTY = &HFF&

Private mValue As Long
Private mMax As Long
Private mLevel As Long
Private mStyle As GaugeStyle

Public Event Click()
Public Event LevelCrossed(ByVal below As Boolean)

Public Property Get Value() As Long
Attribute Value.VB_UserMemId = 0
    Value = mValue
End Property

Public Property Let Value(ByVal newValue As Long)
    Dim wasBelow As Boolean
    wasBelow = mValue < mLevel
    If newValue < 0 Then newValue = 0 Else If newValue > mMax Then newValue = mMax
    mValue = newValue
    PropertyChanged "Value"
    Redraw
    If wasBelow <> (mValue < mLevel) Then RaiseEvent LevelCrossed(mValue < mLevel)
End Property

Public Property Get Max() As Long
    Max = mMax
End Property

Public Property Let Max(ByVal newMax As Long)
    If newMax <= 0 Then Err.Raise 380 ' invalid property value
    mMax = newMax
    If mValue > mMax Then mValue = mMax
    PropertyChanged "Max"
    Redraw
End Property

Public Property Get Level() As Long
    Level = mLevel
End Property

Public Property Let Level(ByVal newLevel As Long)
    mLevel = newLevel
    PropertyChanged "Level"
    Redraw
End Property

Public Property Get Style() As GaugeStyle
    Style = mStyle
End Property

Public Property Let Style(ByVal newStyle As GaugeStyle)
    Select Case newStyle
        Case gsPercent, gsCount, gsNone
            mStyle = newStyle
        Case Else
            Err.Raise 380
    End Select
    PropertyChanged "Style"
    Redraw
End Property

Public Property Get Font() As StdFont
    Set Font = lblText.Font
End Property

Public Property Set Font(ByVal newFont As StdFont)
    Set lblText.Font = newFont
    PropertyChanged "Font"
End Property

Private Sub Redraw()
    Dim w As Single
    If mMax <= 0 Then Exit Sub
    w = ScaleWidth * mValue / mMax
    If w < 1 Then picBar.Visible = False Else picBar.Visible = True: picBar.Width = w
    picBar.Height = ScaleHeight
    Select Case True
        Case mValue = 0: picBar.BackColor = COLOUR_EMPTY
        Case mValue < mLevel: picBar.BackColor = COLOUR_LOW
        Case Else: picBar.BackColor = COLOUR_OK
    End Select
    Select Case mStyle
    Case gsPercent
        lblText.Caption = Format$(100 * mValue / mMax, "0") & " %"
    Case gsCount
        lblText.Caption = mValue & " / " & mMax
    Case Else
        lblText.Caption = ""
    End Select
End Sub

Private Sub lblText_Click()
    RaiseEvent Click
End Sub

Private Sub picBar_Click()
    RaiseEvent Click
End Sub

Private Sub UserControl_Click()
    RaiseEvent Click
End Sub

Private Sub UserControl_InitProperties()
    mMax = DEF_MAX
    mLevel = DEFAULT_REORDER_LEVEL
    mStyle = gsPercent
    mValue = 0
End Sub

Private Sub UserControl_ReadProperties(PropBag As PropertyBag)
    With PropBag
        mMax = .ReadProperty("Max", DEF_MAX)
        mLevel = .ReadProperty("Level", DEFAULT_REORDER_LEVEL)
        mStyle = .ReadProperty("Style", gsPercent)
        mValue = .ReadProperty("Value", 0)
        Set lblText.Font = .ReadProperty("Font", Ambient.Font)
    End With
    Redraw
End Sub

Private Sub UserControl_WriteProperties(PropBag As PropertyBag)
    With PropBag
        .WriteProperty "Max", mMax, DEF_MAX
        .WriteProperty "Level", mLevel, DEFAULT_REORDER_LEVEL
        .WriteProperty "Style", mStyle, gsPercent
        .WriteProperty "Value", mValue, 0
        .WriteProperty "Font", lblText.Font, Ambient.Font
    End With
End Sub

Private Sub UserControl_Resize()
    lblText.Move 0, (ScaleHeight - lblText.Height) / 2, ScaleWidth
    Redraw
End Sub
