Option Explicit
' The state.
Private mState As Long
' Colours.
Public Enum Colour
    ' The first.
    Red = 1
' The end.
End Enum

' Runs it.
Sub Main()
' Start.
mState = 1
' Choose.
Select Case mState
    ' One.
    Case 1
        ' Set.
        mState = 2
    ' Other.
    Case Else
        mState = 0
' Done choosing.
End Select
' Test.
If mState Then
    mState = 3
' Otherwise.
Else
    mState = 4
End If
' Declared late.
Dim later As Long
' Leaving.
End Sub
