Attribute VB_Name = "modStock"
' Stock movements. The handlers here pass their errors to modErrors.ReportError, which
' reads Erl: the line numbers of this module must stay.
Option Explicit

Private mMovements() As MovementRecord
Private mMovementCount As Long

Public Function FindItem(ByVal code As String) As Long
    Dim lo As Long, hi As Long, mid As Long
    code = UCase$(Trim$(code))
    lo = 1: hi = gItemCount
    Do While lo <= hi
        mid = (lo + hi) \ 2
        If RTrim$(gItems(mid).Code) = code Then
            FindItem = mid: Exit Function
        ElseIf RTrim$(gItems(mid).Code) < code Then
            lo = mid + 1
        Else
            hi = mid - 1
        End If
    Loop
    FindItem = 0
End Function

Public Function Receive(ByVal code As String, ByVal qty As Long) As Boolean
    Dim i As Long
10  On Error GoTo Failed
20  i = FindItem(code)
30  If i = 0 Then Err.Raise vbObjectError + 520, , "No item " & code
40  If qty <= 0 Then Err.Raise 5
50  gItems(i).OnHand = gItems(i).OnHand + qty
60  AddMovement mkReceipt, code, qty
70  UpdateStatus i
80  Receive = True
    Exit Function
Failed:
    ReportError "modStock.Receive"
End Function

Public Function Issue(ByVal code As String, ByVal qty As Long, Optional ByVal force As Boolean) As Boolean
    Dim i As Long, available As Long
10  On Error GoTo Failed
20  i = FindItem(code)
30  If i = 0 Then Err.Raise vbObjectError + 520, , "No item " & code
40  available = gItems(i).OnHand - gItems(i).Reserved
50  If qty > available Then If Not force Then Err.Raise vbObjectError + 521, , "Only " & available & " left" Else gItems(i).Reserved = 0
60  gItems(i).OnHand = gItems(i).OnHand - qty
70  AddMovement mkIssue, code, -qty
80  UpdateStatus i
90  Issue = True
    Exit Function
Failed:
    ReportError "modStock.Issue"
    Issue = False
End Function

Private Sub AddMovement(ByVal kind As MovementKind, ByVal code As String, ByVal qty As Long)
    mMovementCount = mMovementCount + 1
    If mMovementCount = 1 Then
        ReDim mMovements(1 To 64)
    ElseIf mMovementCount > UBound(mMovements) Then
        ReDim Preserve mMovements(1 To UBound(mMovements) * 2)
    End If
    With mMovements(mMovementCount)
        .Kind = kind
        .ItemCode = code
        .Quantity = qty
        .When = Now
        .ByUser = gCurrentUser
    End With
    gDirty = True
End Sub

Private Sub UpdateStatus(ByVal i As Long)
    With gItems(i)
        If .Status = ssDiscontinued Then Exit Sub
        If .OnHand <= 0 Then
            .Status = ssOrdered
        ElseIf .OnHand < .ReorderLevel Then
            .Status = ssLow
        Else
            .Status = ssInStock
        End If
    End With
End Sub

' Sorts the items by code (an insertion sort: the list is almost sorted after a load).
Public Sub SortItems()
    Dim i As Long, j As Long
    Dim hold As StockItem
    For i = 2 To gItemCount
        hold = gItems(i)
        j = i - 1
        Do While j >= 1
            If gItems(j).Code <= hold.Code Then Exit Do
            gItems(j + 1) = gItems(j)
            j = j - 1
        Loop
        gItems(j + 1) = hold
    Next i
End Sub

Public Function TotalValue() As Currency
    Dim i As Long, total As Currency
    For i = 1 To gItemCount
        If gItems(i).Status <> ssDiscontinued Then total = total + gItems(i).OnHand * gItems(i).UnitCost
10: Next i
    TotalValue = total
End Function

Public Function CountLow(Optional ByVal includeOrdered As Boolean = True) As Long
    Dim i As Long, n As Long
    For i = 1 To gItemCount
        Select Case gItems(i).Status
        Case ssLow
            n = n + 1
        Case ssOrdered
            If includeOrdered Then n = n + 1
        End Select
20  Next i
    CountLow = n
End Function

Public Function MovementsOf(ByVal code As String) As Long
    Dim k As Long, n As Long
    For k = 1 To mMovementCount
        If RTrim$(mMovements(k).ItemCode) = code Then
            n = n + 1: End If
    Next k
    MovementsOf = n
End Function

Public Sub ClearReservations()
    Dim i As Long
    For i = 1 To gItemCount: gItems(i).Reserved = 0: Next i
    gDirty = True
End Sub

Public Function Transfer(ByVal code As String, ByVal toAisle As String, ByVal toShelf As Integer, ByVal toBin As Integer) As Boolean
    Dim i As Long
    On Error GoTo Failed
    i = FindItem(code)
    If i = 0 Then Exit Function
    If toShelf < 1 Or toShelf > MAX_SHELVES Then Err.Raise 5
    If toBin < 1 Or toBin > MAX_BINS Then Err.Raise 5
    With gItems(i).Location
        .Aisle = UCase$(toAisle): .Shelf = toShelf: .Bin = toBin
    End With
    AddMovement mkTransfer, code, 0
    Transfer = True
    Exit Function
Failed:
    ReportError "modStock.Transfer"
End Function
