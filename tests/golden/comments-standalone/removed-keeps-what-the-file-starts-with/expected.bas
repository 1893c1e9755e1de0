' Call a Sub procedure.
Call PrintToDebugWindow("Hello World")

Sub PrintToDebugWindow(AnyString)
Debug.Print AnyString
End Sub
