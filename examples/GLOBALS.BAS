Attribute VB_Name = "Globals"
' Shared settings - Zürich office
Global gCompany As String
Global gTaxRate, gCurrency
Public Const APP_NAME = "Invoices", APP_VERSION = "1.0"

Sub Main()
gCompany = "Café Soft": gTaxRate = 0.077
   gCurrency = "CHF"
      If Len(Command$) > 0 Then gCompany = Command$
	frmMain.Show
End Sub

Function Gross(ByVal net As Currency) As Currency
Dim rate
rate = gTaxRate
    Gross = net * (1 + rate)
End Function
