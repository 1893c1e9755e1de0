// Splitting declarations and constants, As alignment and the members of Type blocks.
#include <string>

#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// Checks how declaration lines are rewritten: one name per line for Dim-like statements and
// constants, and As moved to a fixed column in declarations and Type members. The three small
// functions below each turn on one of these options, and rows combine them in lambdas where they
// must act together. Each row goes through ExpectLayout, which runs the layout on fresh options.
// Many rows expect their input back unchanged, which fixes the limits of each option.
class LayoutDeclarationsTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Splits variable declarations only. The rows with procedure headers and Declare lines show that
// commas in a parameter list are left alone.
void Decls(OptionsRecord& o) { o.General.SplitDeclarations = true; }
// Independent of Decls: with this option alone "Dim a, b" stays on one line.
void Consts(OptionsRecord& o) { o.General.SplitConsts = true; }
// The column counts the characters before As. "Dim a" has 5, so 11 blanks follow and As starts
// after 16 characters; "Dim m(1 To 2)" has 13 and gets 3. "Dim aVeryLongName" already has 17, so
// it keeps one blank instead of being cut.
void Align(OptionsRecord& o) { o.General.AlignAs = true; o.General.AlignAsColumn = 16; }

// A comma splits only at the outer level of its own statement: "Dim m(1, 2), n" gives two lines,
// while the comma in "Dim i As Integer: Print #1, i" belongs to Print and splits nothing. Each new
// line repeats the indentation and the words before the first name, so "    Private x As Long, y
// As Long" yields two lines that both start with "    Private". For alignment, a Type line opens a
// block up to End Type, but the field in "x = rs!Type" does not, so the Open line after it keeps
// its As.
const LayoutCase kDeclarationCases[] = {
    {"UntypedPartWarned",
     {"Dim a, b As Integer"},
     Decls,
     {"Dim a", "Dim b As Integer"},
     {"WARNING: Declaration not typed: Dim a Procedure: <Declarations>"},
     true},
    {"TypedByCharacterNotWarned", {"Dim a%, b"}, Decls, {"Dim a%", "Dim b"}, {}, true},
    // Only As between blanks types a part, in either letter case; a name holding "as" does not.
    {"TypedInSmallLettersNotWarned", {"Dim a as Long, b as Long"}, Decls, {"Dim a as Long", "Dim b as Long"}, {}, true},
    {"NameHoldingAsWarned",
     {"Dim Bas, Ask As Long"},
     Decls,
     {"Dim Bas", "Dim Ask As Long"},
     {"WARNING: Declaration not typed: Dim Bas Procedure: <Declarations>"},
     true},
    {"CommaInsideBoundsStays", {"Dim m(1, 2), n"}, Decls, {"Dim m(1, 2)", "Dim n"}},
    {"IndentationAndPrefixRepeated",
     {"    Private x As Long, y As Long"},
     Decls,
     {"    Private x As Long", "    Private y As Long"}},
    {"MissingBlankAfterCommaAdded", {"Dim a As Integer,b As Integer"}, Decls, {"Dim a As Integer", "Dim b As Integer"}},
    {"DeclarationEndsAtSeparator",
     {"Dim i As Integer: Print #1, i"},
     Decls,
     {"Dim i As Integer: Print #1, i"}},
    {"ConstsSplit", {"Private Const A = 1, B = 2"}, Consts, {"Private Const A = 1", "Private Const B = 2"}},
    {"ConstsOnlyLeaveDims", {"Dim a, b"}, Consts, {"Dim a, b"}},
    {"ProcedureHeaderNotSplit",
     {"Public Function F(a, b) As Integer", "End Function"},
     [](OptionsRecord& o) { Decls(o); Consts(o); },
     {"Public Function F(a, b) As Integer", "End Function"}},
    {"DeclareNotSplit",
     {"Declare Function F Lib \"k\" (ByVal a As Integer, ByVal b As Integer) As Long"},
     Decls,
     {"Declare Function F Lib \"k\" (ByVal a As Integer, ByVal b As Integer) As Long"}},
    {"ContinuedDeclarationKeptWhole",
     {"Dim a As Integer, _", "    b As Integer, c"},
     Decls,
     {"Dim a As Integer, _", "    b As Integer, c"},
     {"WARNING: Declaration not split, it is continued on the next line: Dim a As Integer, Procedure: "
      "<Declarations>"},
     true},
    {"ContinuedConstKeptWhole",
     {"Const a = 1, _", "    b = 2"},
     [](OptionsRecord& o) { o.General.SplitConsts = true; },
     {"Const a = 1, _", "    b = 2"}},
    {"JoinedDeclarationSplit",
     {"Dim a As Integer, _", "    b As Integer"},
     [](OptionsRecord& o) {
         // Splitting alone leaves a continued declaration whole, as an earlier row expects with a
         // warning. It can be split here because the next option joins the two lines first.
         Decls(o);
         o.General.Continuations = 1;
     },
     {"Dim a As Integer", "Dim b As Integer"}},
    {"AsAligned", {"Dim a As Integer", "Dim abc As Long"}, Align, {"Dim a           As Integer", "Dim abc         As Long"}},
    {"ParameterAsNotAligned",
     {"Declare Function F Lib \"k\" _", "    (ByVal a As Integer, _", "    ByVal b As Long) As Long",
      "Declare Sub G Lib \"k\" (ByVal c As Long)", "Sub S(ByVal d As Long, _", "    e As Long)", "End Sub"},
     Align,
     {"Declare Function F Lib \"k\" _", "    (ByVal a As Integer, _", "    ByVal b As Long) As Long",
      "Declare Sub G Lib \"k\" (ByVal c As Long)", "Sub S(ByVal d As Long, _", "    e As Long)", "End Sub"}},
    {"ContinuedDimAlignsFirstLineOnly",
     {"Dim a As Integer, _", "    b As Long"},
     Align,
     {"Dim a           As Integer, _", "    b As Long"}},
    {"AsAfterBoundsAligned", {"Dim m(1 To 2) As Integer"}, Align, {"Dim m(1 To 2)   As Integer"}},
    {"AsAfterColumnGetsOneBlank",
     {"Dim aVeryLongName As Integer"},
     Align,
     {"Dim aVeryLongName As Integer"}},
    {"AsOfPlainStatementUntouched", {"Open f For Input As #1"}, Align, {"Open f For Input As #1"}},
    {"TypeMembersAligned",
     {"Type Point", "x As Integer", "' a comment As such", "yy As Integer", "End Type", "Open f For Input As #1"},
     Align,
     {"Type Point", "x" + std::string(15, ' ') + "As Integer", "' a comment As such", "yy" + std::string(14, ' ') + "As Integer",
      "End Type", "Open f For Input As #1"}},
    {"PrivateTypeMembersAligned",
     {"Private Type P", "x As Integer", "End Type"},
     Align,
     {"Private Type P", "x" + std::string(15, ' ') + "As Integer", "End Type"}},
    {"FieldNamedTypeStartsNoBlock",
     {"x = rs!Type", "Open f For Input As #1"},
     Align,
     {"x = rs!Type", "Open f For Input As #1"}},
    {"TypeCommentKeptUnderInLineRemove",
     {"Type P", "' describes P", "x As Integer ' x", "End Type"},
     [](OptionsRecord& o) { o.Comments.InLine = 2; },
     {"Type P", "' describes P", "x As Integer", "End Type"}},
};

// The input, options and expectations all come from the row, so a new case needs only a new table
// entry.
TEST_P(LayoutDeclarationsTest, Writes) { ExpectLayout(GetParam()); }

// ValuesIn copies the rows, and the lambda turns each row's name into the test's name. Names must
// therefore be unique within the table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutDeclarationsTest, ::testing::ValuesIn(kDeclarationCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sprucer::testing
