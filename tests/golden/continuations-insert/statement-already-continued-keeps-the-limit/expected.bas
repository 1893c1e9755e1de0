Attribute VB_Name = "Text"

Sub Build()
    s = "first part of it" & "second" & _
        "line 00 of the text" & _
            "more words" & _
        "line 01 of the text" & _
            "more words" & _
        "line 02 of the text" & _
            "more words" & _
        "line 03 of the text" & _
            "more words" & _
        "line 04 of the text" & "more words" & _
        "line 05 of the text" & "more words" & _
        "line 06 of the text" & "more words" & _
        "line 07 of the text" & "more words" & _
        "line 08 of the text" & "more words" & _
        "line 09 of the text" & "more words" & _
        "line 10 of the text" & "more words" & _
        "line 11 of the text" & "more words" & _
        "line 12 of the text" & "more words" & _
        "line 13 of the text" & "more words" & _
        "line 14 of the text" & "more words" & _
        "line 15 of the text" & "more words" & _
        "line 16 of the text" & "more words" & _
        "line 17 of the text" & "more words" & _
        "line 18 of the text" & "more words" & _
        "the end"
End Sub
