Attribute VB_Name = "M"
Sub A()
    sText = sFirst & sSecond &         sThird & sFourth & sFifth
End Sub
