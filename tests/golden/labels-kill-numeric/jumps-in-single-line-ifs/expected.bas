Attribute VB_Name = "modJump"

Sub Report(ByVal bTrap As Boolean, ByVal n As Integer)
  If bTrap Then On Error GoTo 900
  If n > 0 Then GoSub 500 Else GoSub 600
  If n > 5 Then On n GoTo 700, 710
  Exit Sub
500 Debug.Print "positive": Return
600 Debug.Print "not positive": Return
700 Exit Sub
710 Exit Sub
900 If Err.Number = 53 Then Resume 910
    Resume Next
910 Debug.Print "file not found"
End Sub
