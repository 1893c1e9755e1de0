Attribute VB_Name = "m"
Public Sub Foo() ' entry point _
    x = 1
    y = 2
End Sub
