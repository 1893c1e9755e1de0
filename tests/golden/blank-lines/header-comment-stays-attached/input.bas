Option Explicit
' Counts the calls.
Private mCalls As Long
' Adds one to the count.
' Returns nothing.
Public Sub Count()
    mCalls = mCalls + 1
End Sub
' The count so far.
Public Function Calls() As Long
    Calls = mCalls
End Function

' Already apart: the blank line stays where it is.
Private Sub Reset()
    mCalls = 0
End Sub
' A comment that a blank line parts from the procedure after it

Private Sub Twice()
    Count
    ' Once more.
    If mCalls > 0 Then
        Count
        ' Enough.
    End If
End Sub
' Property Get and Let of the same name are two procedures.
Public Property Get Total() As Long
    Total = mCalls
End Property
' Sets the count.
Public Property Let Total(ByVal value As Long)
    mCalls = value
End Property
