Attribute VB_Name = "M"
a = 1: b = 2
