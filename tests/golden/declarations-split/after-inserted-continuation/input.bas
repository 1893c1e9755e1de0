Attribute VB_Name = "Wide"
    Public Const FIRST_OF_THE_ACCOUNT_NAMES = "CustomerAccountsAndLines", LAST_OF_THEM = "Z"
Sub Load()
    Const NAME_OF_THE_TABLE = "CustomersAndTheirOrdersAndTheirLines", MAX_ROWS = 500
    n = 0
End Sub
