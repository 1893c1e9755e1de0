Attribute VB_Name = "m"

' Purpose: reads the settings file _
    and returns every key that the caller asked for, in the order the keys were given
Sub T()
End Sub
