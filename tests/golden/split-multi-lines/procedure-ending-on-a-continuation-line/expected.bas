Attribute VB_Name = "Account"
Private m_Owner As String

Public Property Get Owner() As String: Owner = _
    m_Owner: End Property

Public Property Let Owner(ByVal s As String): m_Owner _
    = Trim$(s): End Property
