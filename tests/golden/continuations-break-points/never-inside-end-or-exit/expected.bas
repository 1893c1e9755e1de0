Attribute VB_Name = "Account"
Private m_Owner As String

Public Property Get Owner() As String: Owner = m_Owner: End Property

Sub A()

    If mnSelectedID = 0 Then lblBalance.Caption = "": Exit Sub
End Sub
