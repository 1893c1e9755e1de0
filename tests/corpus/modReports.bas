Attribute VB_Name = "modReports"
' Printed reports: the stock list, the reorder list and the valuation. Each report is
' written to the printer or, for the preview, to a picture box; both take Print.
Option Explicit

Private Const PAGE_LINES = 60
Private Const LEFT_MARGIN = 720 ' twips: half an inch

Private mPage As Integer
Private mLine As Integer
Private mTitle As String

' Prints the stock list. target: the Printer or a PictureBox; anything with Print,
' CurrentX and CurrentY will do. The columns, as the stores office asked for them: _
  "Code", "Description", "Location", "On hand" and "Value" _
  (the "Value" column only when showValue is True).
Public Sub PrintStockList(target As Object, Optional ByVal showValue As Boolean = True, Optional ByVal onlyLow As Boolean = False)
    Dim i As Long, printed As Long, total As Currency
10  On Error GoTo Failed
20  mTitle = "Stock list" & IIf(onlyLow, " (low items)", "")
30  mPage = 0
40  NewPage target
50  For i = 1 To gItemCount
60      With gItems(i)
70          If onlyLow And .Status <> ssLow And .Status <> ssOrdered Then GoTo Skip
80          If mLine >= PAGE_LINES Then NewPage target
90          target.CurrentX = LEFT_MARGIN: target.Print .Code;
100         target.CurrentX = LEFT_MARGIN + 1600: target.Print Left$(.Description, 40);
110         target.CurrentX = LEFT_MARGIN + 5200: target.Print LocationText(.Location);
120         target.CurrentX = LEFT_MARGIN + 6600: target.Print PadLeft(CStr(.OnHand), 8);
130         If showValue Then target.CurrentX = LEFT_MARGIN + 7600: target.Print PadLeft(MoneyText(.OnHand * .UnitCost), 12); Else target.Print
140         If showValue Then target.Print
150         total = total + .OnHand * .UnitCost
160         printed = printed + 1: mLine = mLine + 1
        End With
Skip:
170 Next i
180 target.Print
190 target.CurrentX = LEFT_MARGIN
200 target.Print printed & " items"; IIf(showValue, ", value " & MoneyText(total), "")
    Exit Sub
Failed:
    ReportError "modReports.PrintStockList"
    Resume Next
End Sub

' The old header, kept until the stores office has seen the new one: target.Print "Stock - _
  page " & mPage; Tab(60); Date$
Private Sub NewPage(target As Object)
    If mPage > 0 Then
        If TypeOf target Is Printer Then target.NewPage Else target.Cls
    End If
    mPage = mPage + 1
    mLine = 0
    target.CurrentY = 720
    target.CurrentX = LEFT_MARGIN
    target.FontBold = True
    target.Print mTitle; Tab(60); "Page "; mPage
    target.FontBold = False
    target.Print
    mLine = 2
End Sub

' The reorder list: every item below its level, with the quantity to order to bring it
' back to twice the level. Numbers are kept so the error log shows the failing line.
Public Function ReorderList() As String
    Dim i As Long, need As Long, text As String
    On Error GoTo Failed
100 For i = 1 To gItemCount
110     need = 2 * gItems(i).ReorderLevel - gItems(i).OnHand
120     If need > 0 And gItems(i).Status <> ssDiscontinued Then text = text & RTrim$(gItems(i).Code) & vbTab & need & vbCrLf
130 Next
140 ReorderList = text
    Exit Function
Failed:
    ReportError "modReports.ReorderList"
End Function

Public Function Valuation(Optional ByVal byAisle As Boolean) As String
    Dim aisles As New Collection, sums() As Currency, i As Long, k As Long
    Dim key As String, text As String
    On Error Resume Next
    ReDim sums(1 To 1)
    For i = 1 To gItemCount
        key = IIf(byAisle, gItems(i).Location.Aisle, "All")
        k = 0
        k = aisles(key)
        If k = 0 Then
            aisles.Add aisles.Count + 1, key
            k = aisles.Count
            If k > UBound(sums) Then ReDim Preserve sums(1 To k)
        End If
        sums(k) = sums(k) + gItems(i).OnHand * gItems(i).UnitCost
    Next i
    On Error GoTo 0
    For k = 1 To aisles.Count
        text = text & "Group " & k & ": " & MoneyText(sums(k)) & vbCrLf
    Next k
    Valuation = text
End Function

Public Sub PreviewTo(pic As PictureBox, ByVal which As Integer)
    pic.Cls
    pic.AutoRedraw = True
    Select Case which
        Case 0
            PrintStockList pic
        Case 1
            PrintStockList pic, False, True
        Case 2
            pic.Print ReorderList()
        Case 3
            pic.Print Valuation(True)
        Case Else
            pic.Print "No such report"
    End Select
End Sub

' A summary line for the status bar, built in one statement over several lines.
Public Function Summary() As String
    Summary = gItemCount & " items, " & _
              CountLow() & " low, " & _
              "value " & MoneyText(TotalValue()) & _
              IIf(gDirty, " (not saved)", "") & _
              IIf(gReadOnly, " [read only]", "")
End Function

Public Function WeekReport(ByVal fromDate As Date) As String
    Dim d As Date, text As String, n As Integer
    d = fromDate
    Do
        n = n + 1
        text = text & Format$(d, "ddd dd mmm") & vbCrLf
        d = d + 1
    Loop Until n = 7 Or Weekday(d) = vbMonday
    WeekReport = text
End Function
