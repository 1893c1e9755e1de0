Sub Main()
    Debug.Print "Entering Main"
    GoTo 10
10
    Debug.Print "Leaving Main"
End Sub
