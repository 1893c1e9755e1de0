VERSION 5.00
Object = "{CDE57A40-8B86-11D0-B3C6-00A0C90AEA82}#1.0#0"; "MSDATGRD.OCX"
Begin VB.Form frmGrid 
   Caption         =   "Grid"
   Begin MSDataGridLib.DataGrid grdList 
      Height          =   2000
      BeginProperty Column00 
         DataField       =   "cCode"
         BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =   0
            Format          =   ""
            SubFormatType   =   0
         EndProperty
      EndProperty
   End
End
Attribute VB_Name = "frmGrid"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Private Sub LoadGrid(ByVal a As Variant, Optional ByVal p As Variant = Nothing, _
    Optional ByVal q As Long = 0)
Dim i As Integer
For i = 1 To 3
If i > q Then
MsgBox "Row " & i & _
" of " & q
End If
Next i
End Sub
