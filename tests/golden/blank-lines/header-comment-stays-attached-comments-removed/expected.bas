Option Explicit
Private mCalls As Long

Public Sub Count()
    mCalls = mCalls + 1
End Sub

Public Function Calls() As Long
    Calls = mCalls
End Function

Private Sub Reset()
    mCalls = 0
End Sub

Private Sub Twice()
    Count
    If mCalls > 0 Then
        Count
    End If
End Sub

Public Property Get Total() As Long
    Total = mCalls
End Property

Public Property Let Total(ByVal value As Long)
    mCalls = value
End Property
