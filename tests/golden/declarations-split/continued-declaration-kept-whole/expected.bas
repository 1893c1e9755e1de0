Attribute VB_Name = "M"
Dim u As Integer, _
    v As Long, w
