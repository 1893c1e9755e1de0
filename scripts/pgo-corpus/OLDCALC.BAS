' OLDCALC.BAS - rate tables from the original DOS-era price list program.
' Converted to VB3 in 1994; left as it was because it still works.

Global Const NUM_RATES = 12
Global RateTable(1 To 12) As Double
Global RateNames(1 To 12) As String
Global RatesRead As Integer
Global LastCalcError$

Sub ReadRateTable ()
    Dim i As Integer, f As Integer, l$
10  On Error GoTo 900
20  f = FreeFile
30  Open App.Path & "\RATES.DAT" For Input As #f
40  For i = 1 To NUM_RATES
50      If EOF(f) Then GoTo 100
60      Line Input #f, l$
70      GoSub 500
80  Next i
100 Close #f
110 RatesRead = True
120 Exit Sub

' split "name=value" into the tables
500 p% = InStr(l$, "=")
510 If p% = 0 Then RateNames(i) = l$: RateTable(i) = 0: Return
520 RateNames(i) = Left$(l$, p% - 1)
530 RateTable(i) = Val(Mid$(l$, p% + 1))
540 Return

900 LastCalcError$ = "RATES.DAT: " + Error$
910 RatesRead = False
920 Resume 100
End Sub

Function PriceFor (ByVal Qty As Double, ByVal Band As Integer) As Double
    Dim r#, d#
10  If Not RatesRead Then ReadRateTable
20  If Band < 1 Or Band > NUM_RATES Then PriceFor = 0: Exit Function
30  r# = RateTable(Band)
40  GoSub 200
50  PriceFor = Qty * r# * (1 - d#)
60  Exit Function

200 Rem quantity discount
210 If Qty >= 1000 Then
220     d# = .15
230 ElseIf Qty >= 500 Then
240     d# = .1
250 ElseIf Qty >= 100 Then
260     d# = .05
270 Else
280     d# = 0
290 End If
300 Return
End Function

Function RateName$ (ByVal Band As Integer)
10  If Not RatesRead Then ReadRateTable
20  If Band >= 1 And Band <= NUM_RATES Then RateName$ = RateNames(Band) Else RateName$ = "?"
End Function

Sub PrintRateTable ()
    Dim i%, t$
    REM prints the table on the default printer
10  If Not RatesRead Then ReadRateTable
20  Printer.FontName = "Courier New"
30  Printer.FontSize = 10
40  Printer.Print "RATE TABLE  "; Format$(Now, "dd/mm/yyyy")
50  Printer.Print
60  For i = 1 To NUM_RATES
70      t$ = Format$(i, "00") + "  " + RateNames(i)
80      GoSub 300
90      Printer.Print t$; Tab(40); Format$(RateTable(i), "0.0000")
100 Next
110 Printer.EndDoc
120 Exit Sub

300 If Len(t$) > 36 Then t$ = Left$(t$, 33) + "..."
310 Return
End Sub
