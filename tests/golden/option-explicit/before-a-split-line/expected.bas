Attribute VB_Name = "M"
Option Explicit
a = 1
b = 2
