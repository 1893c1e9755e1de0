Attribute VB_Name = "M"

Sub A()
sText = sFirst & sSecond & sThird & _
    sFourth & sFifth
End Sub
