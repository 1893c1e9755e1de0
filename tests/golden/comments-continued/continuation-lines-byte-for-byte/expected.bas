Attribute VB_Name = "modC"

Sub T()
    'x = "one" & _
two" & _
    three"
If a Then
    y = 1 ' note: _
	End If  _   
        z = "a" ' last "quote _
  x = 1: y = 2
End If
End Sub

Sub U()
    Rem For i = 1 To 3 _
Next i: Type = 0 _
  	  Private Sub Q() '  
If b Then
    c = 1
End If
End Sub
