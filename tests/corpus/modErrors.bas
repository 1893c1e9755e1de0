Attribute VB_Name = "modErrors"
' Shared error reporting. Every procedure with a handler calls ReportError, which notes
' the line number of the failing statement (Erl) of whichever module it failed in.
Option Explicit

Public gLastErrNumber As Long
Public gLastErrText As String
Public gLastErrLine As Long
Public gLastErrWhere As String

Private mLogFile As String
Private mErrorCount As Integer

Private Const LOG_NAME = "STOCKERR.LOG"
Private Const MAX_LOGGED_ERRORS = 200

' Records the error in progress; call it first thing in a handler, before anything can
' reset Err. where: "Module.Procedure".
Public Sub ReportError(ByVal where As String, Optional ByVal quiet As Boolean = False)
    gLastErrNumber = Err.Number
    gLastErrText = Err.Description
    gLastErrLine = Erl
    gLastErrWhere = where
    mErrorCount = mErrorCount + 1
    If mErrorCount <= MAX_LOGGED_ERRORS Then WriteErrorLog
    If Not quiet Then
        MsgBox "Error " & gLastErrNumber & " in " & where & _
            IIf(gLastErrLine <> 0, " at line " & gLastErrLine, "") & ":" & vbCrLf & _
            gLastErrText, vbExclamation, APP_TITLE
    End If
End Sub

Private Sub WriteErrorLog()
    Dim f As Integer
    On Error GoTo NoLog
    If mLogFile = "" Then mLogFile = App.Path & "\" & LOG_NAME
    f = FreeFile
    Open mLogFile For Append As #f
    Print #f, Format$(Now, "yyyy-mm-dd hh:nn:ss"); Tab(22); gLastErrWhere; Tab(50); _
        gLastErrLine; Tab(58); gLastErrNumber; " "; gLastErrText
    Close #f
    Exit Sub
NoLog:
    ' A log that cannot be written must not raise another error in the handler.
    mLogFile = ""
End Sub

Public Function ErrorCount() As Integer
    ErrorCount = mErrorCount
End Function

' Numbered lines so that the log says where a bad stocktake file stopped.
Public Function LoadStocktake(ByVal path As String) As Long
    Dim f As Integer, lineText As String, n As Long
    Dim parts() As String
10  On Error GoTo Failed
20  f = FreeFile
30  Open path For Input As #f
40  Do While Not EOF(f)
50      Line Input #f, lineText
60      If Len(Trim$(lineText)) = 0 Then GoTo NextLine
70      parts = Split(lineText, vbTab)
80      If UBound(parts) < 2 Then Err.Raise vbObjectError + 513, , "Too few fields"
90      n = n + 1
100     ApplyCount parts(0), CLng(parts(1)), parts(2)
NextLine:
110 Loop
120 Close #f
130 LoadStocktake = n
    Exit Function
Failed:
    ReportError "modErrors.LoadStocktake"
    If f <> 0 Then Close #f
    LoadStocktake = -1
End Function

Private Sub ApplyCount(ByVal code As String, ByVal counted As Long, ByVal who As String)
    Dim i As Long
    For i = 1 To gItemCount
        If RTrim$(gItems(i).Code) = code Then
            gItems(i).OnHand = counted: gItems(i).LastCounted = Date
            gDirty = True
            Exit Sub
        End If
    Next i
    Err.Raise vbObjectError + 514, "ApplyCount", "Unknown item " & code & " (counted by " & who & ")"
End Sub

Public Sub ClearLastError()
    gLastErrNumber = 0: gLastErrText = "": gLastErrLine = 0: gLastErrWhere = ""
End Sub

' Retries an operation that may meet a locked file: Resume to the numbered line.
Public Function CopyWithRetry(ByVal source As String, ByVal target As String) As Boolean
    Dim tries As Integer
    On Error GoTo Busy
100 FileCopy source, target
    CopyWithRetry = True
    Exit Function
Busy:
    tries = tries + 1
    If tries < 5 And (Err.Number = 70 Or Err.Number = 75) Then
        Sleep 200
        Resume 100
    End If
    ReportError "modErrors.CopyWithRetry", True
    CopyWithRetry = False
End Function

Public Function DescribeError(ByVal number As Long) As String
    Select Case number
    Case 0
        DescribeError = ""
    Case 5, 13
        DescribeError = "bad value"
    Case 52 To 76
        DescribeError = "file problem"
    Case vbObjectError + 513 To vbObjectError + 600
        DescribeError = "stock file problem"
    Case Else
        DescribeError = Error$(number)
    End Select
End Function

Public Sub ResetErrorLog()
    On Error Resume Next
    If mLogFile <> "" Then Kill mLogFile
    mErrorCount = 0
    On Error GoTo 0
End Sub
