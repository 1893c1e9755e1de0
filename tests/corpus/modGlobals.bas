Attribute VB_Name = "modGlobals"
' Stockroom: shared declarations of the whole program.
' Every form and class reads these; nothing here has code of its own.
Option Explicit

#Const DEBUG_BUILD = 1
#Const USE_UNICODE_API = 0

Public Const APP_TITLE As String = "Stockroom"
Public Const APP_KEY As String = "Software\Stockroom\1.0"
Public Const MAX_BINS As Integer = 512, MAX_SHELVES As Integer = 64
Public Const DEFAULT_REORDER_LEVEL = 10
Private Const HKEY_CURRENT_USER = &H80000001
Private Const KEY_READ = &H20019, KEY_WRITE = &H20006

Public Enum StockStatus
    ssUnknown = 0
    ssInStock = 1
    ssLow = 2
    ssOrdered = 3
    ssDiscontinued = 99
End Enum

Public Enum MovementKind
mkReceipt = 1
mkIssue
mkTransfer
mkAdjustment = 10
mkStocktake
End Enum

Private Enum RegType
    rtString = 1
    rtDword = 4
End Enum

Public Type BinLocation
    Aisle As String * 2
    Shelf As Integer
    Bin As Integer
End Type

Public Type StockItem
    Code As String * 12
    Description As String
    Location As BinLocation
    OnHand As Long
    Reserved As Long
    ReorderLevel As Long
    UnitCost As Currency
    Status As StockStatus
    LastCounted As Date
    Notes() As String
End Type

Type MovementRecord
    Kind As MovementKind
    ItemCode As String * 12
    Quantity As Long
    When As Date
    ByUser As String
End Type

Public gItems() As StockItem
Public gItemCount As Long
Public gCurrentUser As String, gReadOnly As Boolean
Global gDirty As Boolean
Dim mLoaded As Boolean

#If Win32 Then
Declare Function GetTickCount Lib "kernel32" () As Long
Declare Sub Sleep Lib "kernel32" (ByVal dwMilliseconds As Long)
Private Declare Function GetUserName Lib "advapi32.dll" Alias "GetUserNameA" (ByVal lpBuffer As String, nSize As Long) As Long
Private Declare Function RegOpenKeyEx Lib "advapi32.dll" Alias "RegOpenKeyExA" (ByVal hKey As Long, ByVal lpSubKey As String, ByVal ulOptions As Long, ByVal samDesired As Long, phkResult As Long) As Long
Private Declare Function RegQueryValueEx Lib "advapi32.dll" Alias "RegQueryValueExA" _
    (ByVal hKey As Long, ByVal lpValueName As String, ByVal lpReserved As Long, _
    lpType As Long, lpData As Any, lpcbData As Long) As Long
Private Declare Function RegCloseKey Lib "advapi32.dll" (ByVal hKey As Long) As Long
Public Declare Function GetPrivateProfileString Lib "kernel32" Alias "GetPrivateProfileStringA" (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Long, ByVal lpFileName As String) As Long
#Else
Declare Function GetTickCount Lib "User" () As Long
Private Declare Function GetUserName Lib "User" (ByVal lpBuffer As String, nSize As Integer) As Integer
Public Declare Function GetPrivateProfileString Lib "Kernel" (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Integer, ByVal lpFileName As String) As Integer
#End If

' The name the user logged on with; "" when Windows will not say.
Public Function CurrentUserName() As String
    Dim buffer As String
    Dim size As Long
    buffer = String$(255, vbNullChar)
    size = Len(buffer)
    If GetUserName(buffer, size) <> 0 Then CurrentUserName = Left$(buffer, size - 1)
End Function

' Milliseconds since Windows started, for rough timings of the slow reports.
Public Function Elapsed(ByVal since As Long) As Long
    Dim now As Long
    now = GetTickCount()
    If now < since Then Elapsed = now + (&H7FFFFFFF - since) Else Elapsed = now - since
End Function

Public Function StatusText(ByVal s As StockStatus) As String
    Select Case s
        Case ssInStock: StatusText = "In stock"
        Case ssLow: StatusText = "Low"
        Case ssOrdered
            StatusText = "On order"
        Case ssDiscontinued
            StatusText = "Discontinued"
        Case Else
            StatusText = "?"
    End Select
End Function

Public Function LocationText(loc As BinLocation) As String
    With loc
        LocationText = .Aisle & "-" & Format$(.Shelf, "00") & "-" & Format$(.Bin, "000")
    End With
End Function

Public Function ReadSetting(ByVal name As String, Optional ByVal default As String = "") As String
#If Win32 Then
    Dim hKey As Long, kind As Long, size As Long
    Dim value As String
    ReadSetting = default
    If RegOpenKeyEx(HKEY_CURRENT_USER, APP_KEY, 0, KEY_READ, hKey) <> 0 Then Exit Function
    size = 1024
    value = String$(size, vbNullChar)
    If RegQueryValueEx(hKey, name, 0, kind, ByVal value, size) = 0 Then
        If kind = rtString And size > 0 Then ReadSetting = Left$(value, size - 1)
    End If
    RegCloseKey hKey
#Else
    Dim value As String * 256
    Dim n As Integer
    n = GetPrivateProfileString(APP_TITLE, name, default, value, 256, "STOCK.INI")
    ReadSetting = Left$(value, n)
#End If
End Function

Public Sub MarkLoaded()
    mLoaded = True: gDirty = False
End Sub

Public Function IsLoaded() As Boolean
    IsLoaded = mLoaded
End Function
