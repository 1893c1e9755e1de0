Attribute VB_Name = "Module1"
'***** VELDRANE SPRUCER ********************************
'Module1.bas        By: Ann       Date: 12-21-2026
'Comments:  >> 
'  
'  
'***** VELDRANE SPRUCER ********************************
Option Explicit

'***** VELDRANE SPRUCER ********************************
'Module1.bas / cmdOK_Click        
'By: Ann                 Date: 12-21-2026
'Comments:  >> 
'  Inputs:
' Outputs:
'***** VELDRANE SPRUCER ********************************
Private Sub cmdOK_Click()
    Helper 1
End Sub

'***** VELDRANE SPRUCER ********************************
'Module1.bas / Helper        
'By: Ann                 Date: 12-21-2026
'Comments:  >> 
'  Inputs:
' Outputs:
'***** VELDRANE SPRUCER ********************************
Public Function Helper(ByVal n As Integer) As Integer
    Helper = n * 2
End Function
