// Placement of comment lines and in-line comments.
#include <string>

#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// Runs a table of small sources through the layout code and compares the lines written, and for
// some cases the warnings, with the expected ones. Each case carries a function that changes the
// options it needs; the two helpers below build the common ones, and a few cases combine several
// options in a lambda of their own. The single test body hands the whole case to ExpectLayout.
class LayoutCommentsTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Turns off as-read indentation, so the code lines get levels that a comment can follow. The
// values are captured by copy because the returned function is kept in the table and runs long
// after this call has ended.
OptionsSetup StandAlone(int mode, int column = 4) {
    return [mode, column](OptionsRecord& o) {
        o.Indentation.AsIs = false;
        o.Comments.StandAlone = static_cast<std::int16_t>(mode);
        o.Comments.StandAloneColumn = static_cast<std::int16_t>(column);
    };
}
// Leaves the indentation options alone and sets no column. The cases therefore use the column
// already in the options: "x = 123456" is 10 characters and 30 spaces follow, which puts the
// comment at column 41.
OptionsSetup InLine(int mode, bool next = false) {
    return [mode, next](OptionsRecord& o) {
        o.Comments.InLine = static_cast<std::int16_t>(mode);
        o.Comments.InLineNext = next;
    };
}

// Stand-alone columns count from 1, so column 4 means three spaces, and column 0 is raised to 1.
// Mode 99 matches no placement: a stand-alone comment then goes to column one, while an in-line
// comment stays where it was. For the in-line cases, 41 letters and " = 1" already fill 45
// characters, past the column, so the comment stays on its line or moves to the next one depending
// on InLineNext.
const LayoutCase kCommentCases[] = {
    {"CommentKeptAsRead", {"  ' c", "x = 1"}, StandAlone(0), {"  ' c", "x = 1"}},
    {"CommentInColumn", {"' c", "x = 1"}, StandAlone(1, 4), {"   ' c", "x = 1"}},
    {"CommentColumnZeroClamped", {"   ' c", "x = 1"}, StandAlone(1, 0), {"' c", "x = 1"}},
    {"CommentAtNextLinesLevel",
     {"If a Then", "' c", "b = 1", "End If"},
     StandAlone(3),
     {"If a Then", "    ' c", "    b = 1", "End If"}},
    {"CommentAtPriorLinesIndentation",
     {"If a Then", "b = 1", "' c", "End If"},
     StandAlone(4),
     {"If a Then", "    b = 1", "    ' c", "End If"}},
    {"CommentWithoutPlacementAtColumnOne", {"    ' c", "x = 1"}, StandAlone(99), {"' c", "x = 1"}},
    {"RemCommentPlaced", {"Rem c", "x = 1"}, StandAlone(1, 3), {"  Rem c", "x = 1"}},
    {"InLineCommentInColumn",
     {"x = 123456 ' c"},
     InLine(1),
     {"x = 123456" + std::string(30, ' ') + "' c"}},
    {"InLineCommentPastColumnStays",
     {std::string(41, 'a') + " = 1  ' c"},
     InLine(1),
     {std::string(41, 'a') + " = 1  ' c"}},
    {"InLineCommentPastColumnToNextLine",
     {std::string(41, 'a') + " = 1  ' c"},
     InLine(1, true),
     {std::string(41, 'a') + " = 1", std::string(40, ' ') + "' c"}},
    {"InLineCommentStaysBeforeAttributeLine",
     {"Public Property Get Item(ByVal Index As Long) As Variant ' default member",
      "Attribute Item.VB_UserMemId = 0", "Item = 1", "End Property"},
     InLine(1, true),
     {"Public Property Get Item(ByVal Index As Long) As Variant ' default member",
      "Attribute Item.VB_UserMemId = 0", "Item = 1", "End Property"},
     {"WARNING: Comment not moved to the next line, an Attribute line follows: ' default member Procedure: "
      "<Declarations>"},
     true},
    {"InLineCommentRemovedWithItsSeparator",
     {"x = 1: Rem note", "y = 2 : ' note", "z = 3: ' kept _", "  still comment"},
     [](OptionsRecord& o) {
         // InLine returns a function, which is called at once on the same record so that a further
         // option can be added to it.
         InLine(2)(o);
         // The colon goes with the removed comment, leaving no empty statement to split off. The
         // comment ending in an underscore runs on into the next line, so it is kept and only
         // moved to a line of its own.
         o.General.SplitMultiLines = true;
     },
     {"x = 1", "y = 2", "z = 3", "' kept _", "  still comment"}},
    {"ContinuedCommentsNextLineKeptAsRead",
     {"' disabled: _", "    If x Then Beep: Beep", "x = 0 ' old: _", "  For i = 1 To 3: Next i _", "  Dim a, b",
      "Dim c, d"},
     [](OptionsRecord& o) {
         o.Indentation.AsIs = false;
         // These options would change the If line and the declaration if they were read as code. A
         // comment that ends in an underscore takes in the next line, and "Next i _" carries it on
         // to a third.
         o.General.SplitIfs = o.General.SplitMultiLines = o.General.NextVariable = true;
         // "Dim c, d" comes after the comment has ended and is split, which shows that the option
         // is active while "Dim a, b" stays whole.
         o.General.SplitDeclarations = true;
         o.General.Continuations = 1;
     },
     {"' disabled: _", "    If x Then Beep: Beep", "x = 0 ' old: _", "  For i = 1 To 3: Next i _", "  Dim a, b",
      "Dim c", "Dim d"},
     {"WARNING: Line kept as read, it belongs to the comment before it: If x Then Beep: Beep Procedure: "
      "<Declarations>",
      "WARNING: Line kept as read, it belongs to the comment before it: For i = 1 To 3: Next i _ Procedure: "
      "<Declarations>",
      "WARNING: Line kept as read, it belongs to the comment before it: Dim a, b Procedure: <Declarations>",
      "WARNING: Declaration not typed: Dim c Procedure: <Declarations>"},
     true},
    {"ContinuedCommentUnderVb3EndsAtItsLine",
     {"' old: _", "a = 1: b = 2"},
     [](OptionsRecord& o) { o.General.SplitMultiLines = true; },
     {"' old: _", "a = 1", "b = 2"},
     {},
     false,
     "3"},
    {"InLineCommentRemoved", {"x = 1 ' c", "' kept"}, InLine(2), {"x = 1", "' kept"}},
    {"InLineCommentUnchanged", {"x = 1     ' c"}, InLine(99), {"x = 1     ' c"}},
    {"InLineCommentAfterIfRemoved", {"If a Then ' c", "End If"}, InLine(2), {"If a Then", "End If"}},
};

TEST_P(LayoutCommentsTest, Writes) { ExpectLayout(GetParam()); }

// The case name is used as the test name unchanged, so it has to be unique in the table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutCommentsTest, ::testing::ValuesIn(kCommentCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sprucer::testing
