Option Explicit
Public Enum Colour
    Red = 1
    ' The middle one.
    Green = 2
End Enum
Type Point
    X As Long
    Y As Long
End Type
Private Type Size
    Width As Long
    Version As Integer
End Type
Implements IDrawing
Sub Main()
    Dim p As Point
    p.X = 1
End Sub
