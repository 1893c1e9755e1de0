' Call a Sub procedure.
Call PrintToDebugWindow("Hello World")
' the procedure called
Sub PrintToDebugWindow(AnyString)
    Debug.Print AnyString
End Sub
