Attribute VB_Name = "modFileIni"
' File and INI helpers
' Written by P. Tran, 1998. Wraps the profile API so nobody else has
' to deal with fixed-length buffers.
Option Explicit

Private Declare Function GetPrivateProfileString Lib "kernel32" _
    Alias "GetPrivateProfileStringA" (ByVal lpApplicationName As String, _
    ByVal lpKeyName As Any, ByVal lpDefault As String, _
    ByVal lpReturnedString As String, ByVal nSize As Long, _
    ByVal lpFileName As String) As Long
Private Declare Function WritePrivateProfileString Lib "kernel32" _
    Alias "WritePrivateProfileStringA" (ByVal lpApplicationName As String, _
    ByVal lpKeyName As Any, ByVal lpString As Any, _
    ByVal lpFileName As String) As Long
Private Declare Function GetWindowsDirectory Lib "kernel32" Alias "GetWindowsDirectoryA" (ByVal lpBuffer As String, ByVal nSize As Long) As Long
Private Declare Function GetTempPath Lib "kernel32" Alias "GetTempPathA" (ByVal nBufferLength As Long, ByVal lpBuffer As String) As Long
Private Declare Function GetTempFileName Lib "kernel32" Alias "GetTempFileNameA" _
    (ByVal lpszPath As String, ByVal lpPrefixString As String, _
     ByVal wUnique As Long, ByVal lpTempFileName As String) As Long
Private Declare Function CopyFile Lib "kernel32" Alias "CopyFileA" (ByVal lpExistingFileName As String, _
    ByVal lpNewFileName As String, ByVal bFailIfExists As Long) As Long
Private Declare Sub Sleep Lib "kernel32" (ByVal dwMilliseconds As Long)

Private Const MAX_PATH = 260
Private Const INI_BUFFER = 2048

Private msIniFile As String

Public Property Get IniFile() As String
    If Len(msIniFile) = 0 Then
        msIniFile = AddBackslash(App.Path) & App.EXEName & ".ini"
    End If
    IniFile = msIniFile
End Property

Public Property Let IniFile(ByVal NewValue As String)
    msIniFile = NewValue
End Property

'------------------------------------------------------------------
' ReadIniString - returns Default when the key is missing
'------------------------------------------------------------------
Public Function ReadIniString(ByVal Section As String, ByVal Key As String, _
                             Optional ByVal Default As String = "") As String
    Dim sBuf As String
    Dim nLen As Long

    sBuf = String$(INI_BUFFER, 0)
    nLen = GetPrivateProfileString(Section, Key, Default, sBuf, INI_BUFFER, IniFile)
    ReadIniString = Left$(sBuf, nLen)
End Function

Public Function ReadIniLong(ByVal Section As String, ByVal Key As String, _
                            Optional ByVal Default As Long = 0) As Long
    Dim s As String
    s = ReadIniString(Section, Key, CStr(Default))
    If IsNumeric(s) Then ReadIniLong = CLng(s) Else ReadIniLong = Default
End Function

Public Function ReadIniBool(ByVal Section As String, ByVal Key As String, _
                            Optional ByVal Default As Boolean = False) As Boolean
    Dim s As String
    s = LCase$(Trim$(ReadIniString(Section, Key, "")))
    Select Case s
    Case "1", "yes", "true", "on"
        ReadIniBool = True
    Case "0", "no", "false", "off"
        ReadIniBool = False
    Case Else
        ReadIniBool = Default
    End Select
End Function

Public Function WriteIniString(ByVal Section As String, ByVal Key As String, _
                               ByVal Value As String) As Boolean
    WriteIniString = (WritePrivateProfileString(Section, Key, Value, IniFile) <> 0)
End Function

Public Sub DeleteIniKey(ByVal Section As String, ByVal Key As String)
    Call WritePrivateProfileString(Section, Key, vbNullString, IniFile)
End Sub

Public Sub DeleteIniSection(ByVal Section As String)
    Call WritePrivateProfileString(Section, vbNullString, vbNullString, IniFile)
End Sub

'------------------------------------------------------------------
' ReadIniSection - all key names of a section, in a collection
'------------------------------------------------------------------
Public Function ReadIniKeys(ByVal Section As String) As Collection
    Dim sBuf As String, nLen As Long
    Dim nStart As Long, nEnd As Long
    Dim col As New Collection

    sBuf = String$(INI_BUFFER * 4, 0)
    nLen = GetPrivateProfileString(Section, 0&, "", sBuf, Len(sBuf), IniFile)
    nStart = 1
    Do While nStart <= nLen
        nEnd = InStr(nStart, sBuf, Chr$(0))
        If nEnd = 0 Or nEnd = nStart Then Exit Do
        col.Add Mid$(sBuf, nStart, nEnd - nStart)
        nStart = nEnd + 1
    Loop
    Set ReadIniKeys = col
End Function

'==================================================================
' Paths and files
'==================================================================

Public Function AddBackslash(ByVal sPath As String) As String
    If Right$(sPath, 1) <> "\" Then AddBackslash = sPath & "\" Else AddBackslash = sPath
End Function

Public Function StripBackslash(ByVal sPath As String) As String
    Do While Len(sPath) > 3 And Right$(sPath, 1) = "\"
        sPath = Left$(sPath, Len(sPath) - 1)
    Loop
    StripBackslash = sPath
End Function

Public Function FileExists(ByVal sFile As String) As Boolean
    On Error Resume Next
    FileExists = ((GetAttr(sFile) And vbDirectory) = 0)
    If Err.Number <> 0 Then FileExists = False
    Err.Clear
End Function

Public Function DirExists(ByVal sDir As String) As Boolean
    On Error Resume Next
    DirExists = ((GetAttr(sDir) And vbDirectory) = vbDirectory)
    If Err Then DirExists = False
End Function

Public Function FileTitle(ByVal sFile As String) As String
  Dim n As Integer
  n = InStrRev(sFile, "\")
  If n > 0 Then FileTitle = Mid$(sFile, n + 1) Else FileTitle = sFile
End Function

Public Function FilePath(ByVal sFile As String) As String
  Dim n As Integer
  n = InStrRev(sFile, "\")
  If n > 0 Then
    FilePath = Left$(sFile, n)
  Else
    FilePath = ""
  End If
End Function

Public Function FileExtension(ByVal sFile As String) As String
    Dim nDot As Integer, nSlash As Integer
    nDot = InStrRev(sFile, ".")
    nSlash = InStrRev(sFile, "\")
    If nDot > nSlash Then FileExtension = Mid$(sFile, nDot + 1)
End Function

Public Function ChangeExtension(ByVal sFile As String, ByVal sExt As String) As String
    Dim nDot As Integer
    nDot = InStrRev(sFile, ".")
    If nDot > InStrRev(sFile, "\") Then sFile = Left$(sFile, nDot - 1)
    If Left$(sExt, 1) <> "." And Len(sExt) > 0 Then sExt = "." & sExt
    ChangeExtension = sFile & sExt
End Function

' Creates every missing folder of a path, like MD /S would
Public Function MakePath(ByVal sPath As String) As Boolean
    Dim nPos As Integer
    Dim sPart As String

    On Error GoTo MakePath_Err
    sPath = AddBackslash(sPath)
    nPos = InStr(4, sPath, "\")
    While nPos > 0
        sPart = Left$(sPath, nPos - 1)
        If Not DirExists(sPart) Then MkDir sPart
        nPos = InStr(nPos + 1, sPath, "\")
    Wend
    MakePath = True
    Exit Function
MakePath_Err:
    MakePath = False
End Function

Public Function WindowsDir() As String
    Dim sBuf As String, n As Long
    sBuf = String$(MAX_PATH, 0)
    n = GetWindowsDirectory(sBuf, MAX_PATH)
    WindowsDir = AddBackslash(Left$(sBuf, n))
End Function

Public Function TempFile(Optional ByVal Prefix As String = "tmp") As String
    Dim sDir As String, sName As String
    Dim n As Long

    sDir = String$(MAX_PATH, 0)
    n = GetTempPath(MAX_PATH, sDir)
    sDir = Left$(sDir, n)
    sName = String$(MAX_PATH, 0)
    If GetTempFileName(sDir, Prefix, 0, sName) <> 0 Then
        TempFile = Left$(sName, InStr(sName, Chr$(0)) - 1)
    End If
End Function

'------------------------------------------------------------------
' ReadTextFile / WriteTextFile - whole file in one string
'------------------------------------------------------------------
Public Function ReadTextFile(ByVal sFile As String) As String
    Dim hFile As Integer
    Dim sData As String

    On Error GoTo ReadErr
    hFile = FreeFile
    Open sFile For Binary Access Read As #hFile
    sData = Space$(LOF(hFile))
    Get #hFile, , sData
    Close #hFile
    ReadTextFile = sData
    Exit Function

ReadErr:
    If hFile Then Close #hFile
    Err.Raise Err.Number, "ReadTextFile", "Cannot read " & sFile & ": " & Err.Description
End Function

Public Sub WriteTextFile(ByVal sFile As String, ByVal sData As String, _
                         Optional ByVal Append As Boolean = False)
    Dim hFile As Integer
    hFile = FreeFile
    If Append Then
        Open sFile For Append As #hFile
    Else
        Open sFile For Output As #hFile
    End If
    Print #hFile, sData;
    Close #hFile
End Sub

Public Function ReadLines(ByVal sFile As String) As Variant
    Dim hFile As Integer, sLine As String
    Dim aLines() As String, nCount As Long

    ReDim aLines(0 To 99)
    hFile = FreeFile
    Open sFile For Input As #hFile
    Do Until EOF(hFile)
        Line Input #hFile, sLine
        If nCount > UBound(aLines) Then ReDim Preserve aLines(0 To nCount * 2)
        aLines(nCount) = sLine
        nCount = nCount + 1
    Loop
    Close #hFile

    If nCount = 0 Then
        ReadLines = Array()
    Else
        ReDim Preserve aLines(0 To nCount - 1)
        ReadLines = aLines
    End If
End Function

'------------------------------------------------------------------
' SafeCopy - copy with a few retries; the network share at the
' branch office drops locks now and then.
'------------------------------------------------------------------
Public Function SafeCopy(ByVal sFrom As String, ByVal sTo As String, _
                         Optional ByVal Retries As Integer = 3) As Boolean
	Dim nTry As Integer

	For nTry = 1 To Retries
		If CopyFile(sFrom, sTo, 0) <> 0 Then
			SafeCopy = True
			Exit Function
		End If
		Sleep 250 * nTry
	Next nTry
	WriteLog "SafeCopy failed: " & sFrom & " -> " & sTo
End Function

Public Function BackupFile(ByVal sFile As String) As String
    Dim sBak As String
    Dim n As Integer

    If Not FileExists(sFile) Then Exit Function
    sBak = ChangeExtension(sFile, "bak")
    n = 1
    Do While FileExists(sBak)
        sBak = ChangeExtension(sFile, "b" & Format$(n, "00"))
        n = n + 1
        If n > 99 Then Exit Do
    Loop
    If SafeCopy(sFile, sBak) Then BackupFile = sBak
End Function

Public Function FindFiles(ByVal sFolder As String, ByVal sPattern As String) As Collection
    Dim sName As String
    Dim col As Collection

    Set col = New Collection
    sFolder = AddBackslash(sFolder)
    sName = Dir$(sFolder & sPattern, vbNormal)
    Do While sName <> ""
        If sName <> "." And sName <> ".." Then col.Add sFolder & sName
        sName = Dir$
    Loop
    Set FindFiles = col
End Function

Public Function FileSizeText(ByVal sFile As String) As String
    Dim nSize As Double
    nSize = FileLen(sFile)
    If nSize < 1024 Then
        FileSizeText = nSize & " bytes"
    ElseIf nSize < 1048576 Then
        FileSizeText = Format$(nSize / 1024, "0.0") & " KB"
    Else
        FileSizeText = Format$(nSize / 1048576, "0.0") & " MB"
    End If
End Function
