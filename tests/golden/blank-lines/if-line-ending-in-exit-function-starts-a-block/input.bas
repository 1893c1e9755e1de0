Attribute VB_Name = "Dates"
Private Function IsBankHoliday(ByVal d As Date) As Boolean
    m = Month(d)
    If m = 1 Then IsBankHoliday = True: Exit Function
    dd = Day(d)
    If m = 5 Then IsBankHoliday = True: Exit _
        Function
    n = 0
    If m = 12 Then Exit Function
    n = 1
End Function
