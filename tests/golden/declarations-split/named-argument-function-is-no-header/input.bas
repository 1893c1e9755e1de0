Attribute VB_Name = "Sheets"
Sub Totals(xlSheet As Object)
    xlSheet.Range("A:K").Subtotal GroupBy:=3, Function:=xlSum, TotalList:=Array(8), Replace:=True
    Dim a, b
End Sub
Static Function Twice(a, b)
    Twice = 2 * a
End Function
