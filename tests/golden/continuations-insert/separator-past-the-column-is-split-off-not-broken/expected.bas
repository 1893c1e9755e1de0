Sub A()
   With x
      .Aisle = UCase$(toAisle)
      .Shelf = toShelf
   End With
End Sub
