Attribute VB_Name = "m"

Public Sub Foo() ' entry point _
    x = 1
    Debug.Print "Entering Foo"
    y = 2
    Debug.Print "Leaving Foo"
End Sub
