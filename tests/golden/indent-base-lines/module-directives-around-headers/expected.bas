Option Explicit
#If Win32 Then
Private Sub Store(ByVal value As Long)
#Else
Private Sub Store(ByVal value As Integer)
#End If
    Debug.Print value
    #If DEBUGGING Then
        Debug.Print "stored"
    #End If
End Sub
