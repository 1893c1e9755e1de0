Option Explicit

'***** VELDRANE SPRUCER ********************************
'Module1.bas / Twice        
'By: Ann                 Date: 12-21-2026
'Comments:  >> 
'  Inputs:
' Outputs:
'***** VELDRANE SPRUCER ********************************
Function Twice (n As Integer) As Integer
    Twice = n * 2
End Function
