Option Explicit
Private mCount As Long
' Counts, as the old code did: _
  mCount = mCount + 1
Sub Count()
    mCount = mCount + 1
End Sub
' This line goes on: _
Sub Hidden()
Sub Shown()
End Sub
