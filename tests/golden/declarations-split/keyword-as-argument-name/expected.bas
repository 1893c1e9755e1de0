Attribute VB_Name = "Report"
Option Explicit

Public Sub Totals(ws As Object)
    Dim kind As Integer
    Dim rows As Long
    ws.Range("A:K").Subtotal GroupBy:=3, Function:=xlSum, TotalList:=Array(8), Replace:=True
    kind = ws.Type
    rows = ws.Rows.Count
    Application.Run Sub:="Main", Property:=1, Const:=2
End Sub
