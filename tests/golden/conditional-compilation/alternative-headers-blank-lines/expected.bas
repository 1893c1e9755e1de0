Attribute VB_Name = "modD"
Option Explicit
Private Declare Function GetTickCount Lib "kernel32" () As Long
#If Win32 Then
Private Function Ticks(ByVal a As Long) As Long
#Else
Private Function Ticks(ByVal a As Integer) As Long
#End If

    If a > 0 Then
        Ticks = GetTickCount()
    End If
End Function

Sub Other()
    #If Win32 Then

        If a And b Then
    #Else

        If a Then
    #End If
        x = 1
        #If Win32 Then

            For i = 1 To 2
        #ElseIf Mac Then

            For i = 1 To 3
        #Else

            For i = 1 To 4
        #End If
            y = i
        Next i
    End If
    z = 2
End Sub
