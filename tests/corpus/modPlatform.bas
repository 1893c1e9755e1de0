Attribute VB_Name = "modPlatform"
' What differs between the 16-bit and the 32-bit build: handle sizes, API names, and a
' few procedures whose headers differ between the builds.
Option Explicit

#If Win32 Then
    Public Const HANDLE_SIZE = 4
    Private Declare Function SendMessage Lib "user32" Alias "SendMessageA" (ByVal hWnd As Long, ByVal wMsg As Long, ByVal wParam As Long, lParam As Any) As Long
    Private Declare Function GetWindowsDirectory Lib "kernel32" Alias "GetWindowsDirectoryA" (ByVal lpBuffer As String, ByVal nSize As Long) As Long
    Private Const LB_FINDSTRING = &H18F
    Private Const CB_SHOWDROPDOWN = &H14F
#Else
    Public Const HANDLE_SIZE = 2
    Private Declare Function SendMessage Lib "User" (ByVal hWnd As Integer, ByVal wMsg As Integer, ByVal wParam As Integer, lParam As Any) As Long
    Private Declare Function GetWindowsDirectory Lib "Kernel" (ByVal lpBuffer As String, ByVal nSize As Integer) As Integer
    Private Const LB_FINDSTRING = &H410
    Private Const CB_SHOWDROPDOWN = &H40F
#End If

#If DEBUG_BUILD Then
Private mTraceOn As Boolean
#End If

' Finds text in a list box the fast way; -1 when it is not there.
#If Win32 Then
Public Function ListFind(ByVal hWnd As Long, ByVal text As String) As Long
#Else
Public Function ListFind(ByVal hWnd As Integer, ByVal text As String) As Long
#End If
    ListFind = SendMessage(hWnd, LB_FINDSTRING, -1, ByVal text)
End Function

#If Win32 Then
Public Sub DropDown(ByVal hWnd As Long, Optional ByVal show As Boolean = True)
#Else
Public Sub DropDown(ByVal hWnd As Integer, Optional ByVal show As Boolean = True)
#End If
    Dim r As Long
    r = SendMessage(hWnd, CB_SHOWDROPDOWN, IIf(show, 1, 0), ByVal 0&)
End Sub

Public Function WindowsDirectory() As String
    Dim buffer As String, n As Long
    buffer = String$(260, 0)
    n = GetWindowsDirectory(buffer, Len(buffer))
    If n > 0 Then WindowsDirectory = Left$(buffer, n)
End Function

' The build's own word for the platform, for the About box and the error log.
Public Function PlatformName() As String
#If Win32 Then
    #If DEBUG_BUILD Then
        PlatformName = "32-bit (debug)"
    #Else
        PlatformName = "32-bit"
    #End If
#ElseIf Win16 Then
    PlatformName = "16-bit"
#Else
    PlatformName = "unknown"
#End If
End Function

Public Function ScaledTwips(ByVal pixels As Long, ByVal horizontal As Boolean) As Long
#If Win32 Then
    If horizontal Then
#Else
    If horizontal And pixels < 32767 Then
#End If
        ScaledTwips = pixels * Screen.TwipsPerPixelX
    Else
        ScaledTwips = pixels * Screen.TwipsPerPixelY
    End If
End Function

Public Sub Trace(ByVal text As String)
#If DEBUG_BUILD Then
    If mTraceOn Then Debug.Print Format$(Timer, "0.000"); " "; text
#End If
End Sub

Public Sub SetTrace(ByVal onOff As Boolean)
#If DEBUG_BUILD Then
    mTraceOn = onOff
#Else
    ' Tracing is compiled out of the release build.
#End If
End Sub

' Centres a form on the screen, or on its owner when one is given.
Public Sub CentreForm(frm As Object, Optional owner As Object)
    If owner Is Nothing Then
        frm.Move (Screen.Width - frm.Width) \ 2, (Screen.Height - frm.Height) \ 2
    Else
        With owner
            frm.Move .Left + (.Width - frm.Width) \ 2, .Top + (.Height - frm.Height) \ 2
        End With
    End If
End Sub

Public Function ProcessorWord() As Integer
    Dim n As Integer
#If Win32 Then
    n = 32
#Else
    n = 16
#End If
    ProcessorWord = n
End Function
