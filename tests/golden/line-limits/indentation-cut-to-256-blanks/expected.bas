Attribute VB_Name = "Limits"

Sub A()
If a Then
                                                                                                                                                                                                                                                                If b Then
                                                                                                                                                                                                                                                                x = 1
                                                                                                                                                                                                                                                                End If
End If
End Sub
