VERSION 5.00
Begin VB.UserControl ctlSpinner
   ClientHeight    =   585
   ClientWidth     =   1800
   ScaleHeight     =   585
   ScaleWidth      =   1800
   ToolboxBitmap   =   "ctlSpinner.ctx":0000
   Begin VB.TextBox txtValue
      Height          =   315
      Left            =   0
      TabIndex        =   0
      Text            =   "0"
      Top             =   0
      Width           =   1200
   End
   Begin VB.VScrollBar vsbSpin
      Height          =   315
      Left            =   1200
      Max             =   -32768
      Min             =   32767
      TabIndex        =   1
      Top             =   0
      Width           =   255
   End
End
Attribute VB_Name = "ctlSpinner"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = True
Option Explicit
    ' A text box with a spin button; Value is clamped to Min..Max.
    Private mValue As Long
    Private mMin As Long
    Private mMax As Long
    Public Event Change()

Public Property Get Value() As Long
    Value = mValue
End Property

Public Property Let Value(ByVal NewValue As Long)
    If NewValue < mMin Then NewValue = mMin
    If NewValue > mMax Then NewValue = mMax
    If NewValue <> mValue Then
        mValue = NewValue
        txtValue.Text = CStr(mValue)
        PropertyChanged "Value"
        RaiseEvent Change
    End If
End Property

Private Sub UserControl_InitProperties()
    mMin = 0
    mMax = 100
    Value = 0
End Sub

Private Sub UserControl_ReadProperties(PropBag As PropertyBag)
    With PropBag
        mMin = .ReadProperty("Min", 0)
        mMax = .ReadProperty("Max", 100)
        Value = .ReadProperty("Value", 0)
    End With
End Sub

Private Sub UserControl_Resize()
    On Error Resume Next
    txtValue.Move 0, 0, ScaleWidth - vsbSpin.Width, ScaleHeight
    vsbSpin.Move ScaleWidth - vsbSpin.Width, 0, vsbSpin.Width, ScaleHeight
End Sub

Private Sub vsbSpin_Change()
    Select Case vsbSpin.Value
        Case Is > mValue
            Value = mValue + 1
        Case Is < mValue
            Value = mValue - 1
    End Select
End Sub
