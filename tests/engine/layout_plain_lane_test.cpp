// With options that split, join, drop or align, the layout still sends a record the short
// way when none of them can act on it. Every source and profile below must come out the
// same both ways (the long way forced through SetLayoutPlainLaneOff): lines, run log, and
// the calls the host sees.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/layout.h"
#include "engine/layout_harness_test.h"
#include "engine/options.h"
#include "engine/sprucing_harness.h"
#include "engine/stress_module.h"

namespace sprucer::testing {
namespace {

namespace fs = std::filesystem;

// Restores the short way whatever a test does.
struct LongWay {
    // Sets a shared flag, so layouts run while the object lives go the long way. The destructor
    // sets the flag to off rather than back to its former value, so with two nested objects the
    // inner one would end the long way for both.
    LongWay() { SetLayoutPlainLaneOff(true); }
    ~LongWay() { SetLayoutPlainLaneOff(false); }
    LongWay(const LongWay&) = delete;
    LongWay& operator=(const LongWay&) = delete;
};

struct LaneSource {
    const char* name;
    std::vector<std::string> lines;
};

// Plain records next to records each option acts on, and near misses of those.
const LaneSource kSources[] = {
    {"Declarations",
     {"Option Explicit", "Dim a As Integer", "Dim b", "Private c As Long, d As String", "Public e, f",
      "Const X = 1", "Const Y = 1, Z = 2", "Static s(1 To 2) As Integer", "Dim arr(1, 2)", "Global g As Variant",
      "Private Declare Function F Lib \"k\" (ByVal a As Long, b As Long) As Long", "Declare Sub S Lib \"k\" ()",
      "Type T", "  a As Integer", "  b(1, 2) As String", "End Type", "Dim as_ As Integer", "Private Type P",
      "  c As Long", "End Type", "Public Type Q: d As Long", "End Type"}},
    {"Procedures",
     {"Public Function F(ByVal x As Long, y As Long) As Long", "    F = x", "End Function",
      "Private Static Sub S(a, b)", "Call Foo(a, b)", "x = Mid$(s, 1, 2)", "End Sub",
      "Property Get P(i As Integer) As Integer", "P = 1", "End Property", "Sub Q(): x = 1: End Sub"}},
    {"Blocks",
     {"Sub Main()", "If a Then", "b = 1", "ElseIf b Then", "b = 2", "Else", "b = 3", "End If",
      "If a Then b = 1 Else b = 2", "If a Then: b = 1: End If", "If a = \"Then\" Then", "End If",
      "If a Then If b Then c = 1", "If a Then ' why", "End If", "For i = 1 To 10", "Next i", "For j = 1 To 2",
      "For k = 1 To 2", "Next k, j", "For m = 1 To 2", "Next   m", "For n = 1 To 2", "Next (n)", "For q = 1 To 2",
      "Next q ' done", "For r = 1 To 2", "Next\tr", "For u = 1 To 2", "5 Next u", "Do", "Loop", "Next",
      "Select Case a", "Case 1, 2", "Case Else", "End Select", "With x", ".a = 1", "End With", "While a", "Wend",
      "End Sub"}},
    {"CommentsAndLabels",
     {"Sub Main()", "' stand-alone", "  Rem remark", "x = 1 ' in-line", "x = 1 Rem in-line", "Start:",
      "Start2: x = 1", "10 x = 1", "20", "GoTo 10", "On Error GoTo Start", "x = Erl", "' ends _",
      "  in the comment", "End Sub"}},
    {"ContinuedAndLong",
     {"Sub Main()", "x = 1 + _", "  2", "Dim a As Integer, _", "  b As Long",
      "x = aaaaaaaaaa + bbbbbbbbbb + cccccccccc + dddddddddd + eeeeeeeeee + ffffffffff + gggggggggg",
      "x = aaaaaaaaaa + bbbbbbbbbb + cccccccccc + dddddddddd + eeeeeeeeee + ff",
      "    y = aaaaaaaaaa + bbbbbbbbbb + cccccccccc + dddddddddd + eeeeeeeeee + f",
      "Call F(aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee, ffffffffff)", "End Sub",
      "Private Function G(ByVal count As Integer, _", "                 label As String) As Long",
      "    If a Then _", "      b = 1", "    x = 1 + _", "' not a comment _", "    y = 2 _",
      "        + aaaaaaaaaa + bbbbbbbbbb + cccccccccc + dddddddddd + eeeeeeeeee + ffff",
      "        z = 3 + _", "aaaaaaaaaa + bbbbbbbbbb + cccccccccc + dddddddddd + eeeeeeeeee + ff",
      "Const A = 1, _", "  B = 2", "End Function"}},
    {"TabsAndDirectives",
     {"Sub Main()", "\tx =\t1", "  \t y = \"a\tb\"   ", "z  =   3", "\t' stand-alone", "", "   ", "#If Win32 Then",
      "  #Const A = 1", "#Else", "#End If", "Attribute VB_Name = \"M\"", "Version = 1", "\t\t\tdeep = 1",
      "\tshallow = 2", "\t\t' deep remark", "\t' shallow remark", "End Sub"}},
    {"ModuleLevelAndLeads",
     {"Option Explicit", "#Const A = 1", "' the colours", "Public Enum C", "  ' first", "Red = 1", "End Enum",
      "#If A Then", "Declare Sub S Lib \"k\" ()", "#Else", "Private Declare Sub S Lib \"k\" ()", "#End If",
      "' header", "Sub Main()", "  ' lead", "20", "If x Then", "End", "End If", "30  For i = 1 To 2", "Next",
      "' trailing", "", "End Sub"}},
    {"CommentChains",
     {"Sub Main()", "' one _", "two _", "three", "x = 1", "x = 2 ' in-line _", "  goes on", "y = 3 _",
      "  + 4", "' ends in _", "", "z = 5", "End Sub"}},
    {"LevelsOfStatementsAndBranches",
     {"Sub Main()", "If a Then", "x = 1: End If", "For i = 1 To 2", "For j = 1 To 2", "x = 1: Next j, i",
      "For i = 1 To 3: Next: x = 1", "For i = 1 To 3", "10: Next i", "For i = 1 To 3", "L1: Next i",
      "x = 1: For j = 1 To 2", "Next", "#If Win32 Then", "If a And b Then", "#Else", "If a Then", "#End If",
      "y = 1", "End If", "'x = \"one\" & _", "two\" & _  ", "\tthree\"", "End Sub", "#If Win32 Then",
      "Private Sub P(ByVal h As Long)", "#Else", "Private Sub P(ByVal h As Integer)", "#End If", "z = 1",
      "End Sub"}},
};

struct LaneSetting {
    const char* name;
    OptionsSetup setup;
};

// The base for most entries of kSettings. It assigns its fields outright, so an entry that wants
// another value for one of them has to set it after this call. Fields it does not name, such as
// ContinuationColumn, TabWidth and CodeLine, keep what the record already holds.
void AllOn(OptionsRecord& o) {
    o.Indentation.AsIs = false;
    o.Indentation.Declarations = true;
    o.Indentation.BaseLines = true;
    o.Indentation.CaseStructure = 2;
    o.Indentation.IfStructure = 1;
    auto& g = o.General;
    g.AlignAs = g.NextVariable = g.SplitDeclarations = g.SplitConsts = g.SplitIfs = g.SplitLabels = true;
    g.SplitMultiLines = g.InsertContinuations = g.KillNumericLabels = true;
    o.WhiteSpace.Change = 2;
    o.WhiteSpace.BeforeStart = o.WhiteSpace.AfterStart = o.WhiteSpace.BeforeEnd = o.WhiteSpace.AfterEnd = true;
    o.Comments.StandAlone = 1;
    o.Comments.InLine = 1;
}

// Entries built on AllOn call it first: EverythingOnAsRead needs AsIs set to true after AllOn has
// made it false, or it would repeat EverythingOn. The entries without AllOn set one or two fields
// each and leave the other options as they come. VB3 has the same options as EverythingOn and
// differs only in the dialect the test gives it.
const LaneSetting kSettings[] = {
    {"EverythingOn", AllOn},
    {"EverythingOnAsRead", [](OptionsRecord& o) { AllOn(o); o.Indentation.AsIs = true; }},
    {"EverythingOnNoCodeIndent", [](OptionsRecord& o) { AllOn(o); o.Indentation.CodeLine = 1; }},
    {"EverythingOnCaseOneLevelIn", [](OptionsRecord& o) { AllOn(o); o.Indentation.CaseStructure = 0; }},
    {"EverythingOnShortColumn", [](OptionsRecord& o) { AllOn(o); o.General.ContinuationColumn = 30; }},
    {"EverythingOnTabWidthZero", [](OptionsRecord& o) { AllOn(o); o.Program.TabWidth = 0; }},
    {"EverythingOnTabsLeft", [](OptionsRecord& o) { AllOn(o); o.Program.TabWidth = -1; }},
    {"EverythingOnJoinAndRemove",
     [](OptionsRecord& o) { AllOn(o); o.General.Continuations = 1; o.Comments.InLine = 2; }},
    {"SplitsOnly", [](OptionsRecord& o) { o.General.SplitMultiLines = o.General.SplitIfs = true; }},
    {"DeclarationsOnly", [](OptionsRecord& o) { o.General.SplitDeclarations = o.General.AlignAs = true; }},
    {"ConstsOnly", [](OptionsRecord& o) { o.General.SplitConsts = true; o.Indentation.AsIs = false; }},
    {"NextAndLabels", [](OptionsRecord& o) { o.General.NextVariable = o.General.KillNumericLabels = true; }},
    {"ContinuationsOnly", [](OptionsRecord& o) { o.General.InsertContinuations = true; }},
    {"InLineColumn", [](OptionsRecord& o) { o.Comments.InLine = 1; o.Comments.InLineNext = true; }},
    {"EverythingOnNextLevelComments", [](OptionsRecord& o) { AllOn(o); o.Comments.StandAlone = 3; }},
    {"VB3", [](OptionsRecord& o) { AllOn(o); }},
};

class LayoutPlainLaneTest : public LayoutTest {};

// Lays out each of the 9 sources under each of the 16 settings, once per way, which makes 144
// pairs of runs. The long way's result serves as the expected one. EXPECT lets the loops go on
// after a mismatch, so one run reports every pair that differs, each under its trace.
TEST_F(LayoutPlainLaneTest, ShortWayWritesWhatTheLongWayWrites) {
    for (const LaneSource& source : kSources) {
        for (const LaneSetting& setting : kSettings) {
            SCOPED_TRACE(std::string(source.name) + " / " + setting.name);
            // The setting's name decides the dialect. Renaming the VB3 entry would quietly run it
            // under dialect 4, as a second copy of EverythingOn.
            const std::string dialect = std::string(setting.name) == "VB3" ? "3" : "4";
            const LayoutResult shortWay = RunLayout(source.lines, setting.setup, dialect);
            LayoutResult longWay;
            {
                const LongWay forced;
                longWay = RunLayout(source.lines, setting.setup, dialect);
            }
            EXPECT_EQ(shortWay.lines, longWay.lines) << JoinLines(source.lines);
            EXPECT_EQ(shortWay.log, longWay.log);
            EXPECT_EQ(shortWay.bytes, longWay.bytes);
            EXPECT_EQ(shortWay.status, longWay.status);
        }
    }
}

// Through the real driver: output, run log and every host call.
struct DriverRun {
    SpruceResult result;
    std::vector<std::string> calls;
};

// Makes one run, not two: longWay picks the way, and the caller calls it once for each. The file
// is written anew first, so the second run starts from the same bytes whatever the first left at
// the path. Each call has a host of its own, so the recorded calls belong to this run alone.
DriverRun SpruceBothWays(const std::string& path, const std::string& bytes, bool longWay) {
    {
        // Binary mode keeps the input's line ends as they are, and the inner block closes the
        // stream, and so flushes it, before the driver opens the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    ScriptedHost host;
    // The answers are a supply, not a script: an input need not use them all. Both ways get the
    // same supply, so the answers cannot be what makes their calls differ.
    host.AllowUnusedAnswers();
    host.AnswerTabWidth(4);
    for (int i = 0; i < 8; ++i) host.AnswerMessageBox(MsgAnswer::No);
    DriverRun run;
    if (longWay) {
        const LongWay forced;
        run.result = SpruceFile(path, host);
    } else {
        run.result = SpruceFile(path, host);
    }
    run.calls = host.Calls();
    return run;
}

// Drops the lines with the date and time of the run, which may differ between two runs that behave
// alike. Only lines that start with one of the two labels go; the same words further in are kept.
std::vector<std::string> LogWithoutClock(const std::string& log) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitCrLf(log)) {
        if (line.rfind("Sprucer Date: ", 0) != 0 && line.rfind("Sprucer Time: ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

// Runs one input both ways and compares outcome and status as well as text, so an input the driver
// refuses must be refused the same way twice. An ASSERT that fails leaves only this function; the
// caller goes on with its next input.
void ExpectSameBothWays(const std::string& name, const std::string& profile, const std::string& input,
                        const std::string& extension) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.File("input" + extension);
    ASSERT_EQ(ApplyProfile(profile), "");
    const DriverRun shortWay = SpruceBothWays(path, input, false);
    // Applied again so that the second run starts from the profile and not from options as the
    // first run left them.
    ASSERT_EQ(ApplyProfile(profile), "");
    const DriverRun longWay = SpruceBothWays(path, input, true);
    EXPECT_EQ(shortWay.result.outcome, longWay.result.outcome);
    EXPECT_EQ(shortWay.result.status, longWay.result.status);
    EXPECT_EQ(shortWay.result.output, longWay.result.output);
    EXPECT_EQ(LogWithoutClock(shortWay.result.log), LogWithoutClock(longWay.result.log));
    EXPECT_EQ(shortWay.calls, longWay.calls);
}

std::string ReadText(const fs::path& path) { return TempDir::Read(path.string()); }

TEST(PlainLaneDriverTest, GoldenInputsCameOutTheSameBothWays) {
    PrepareEngine();
    const fs::path root = fs::path(SPRUCER_TESTS_DIR) / "golden";
    std::error_code ec;
    for (const auto& behaviour : fs::directory_iterator(root, ec)) {
        if (!behaviour.is_directory()) continue;
        for (const auto& dir : fs::directory_iterator(behaviour.path(), ec)) {
            // A plain file at the level above cannot be opened as a folder. With ec passed, this
            // iterator then starts at its end, and the file is skipped without an exception.
            for (const auto& file : fs::directory_iterator(dir.path(), ec)) {
                if (file.path().stem() != "input") continue;
                const fs::path profilePath = dir.path() / "profile.ini";
                const std::string profile = fs::exists(profilePath) ? ReadText(profilePath) : std::string();
                ExpectSameBothWays(dir.path().string(), profile, ReadText(file.path()),
                                   file.path().extension().string());
            }
        }
    }
    // The options outlive the test, so the last input's profile is replaced before the next test
    // starts.
    ApplyProfile("");
}

// The settings of AllOn, written as a profile for the run through the driver; a field added to one
// has to be added to the other to keep them alike. The text ends in a line break, so a section
// appended to it starts on its own line.
const char* const kEverythingOnProfile = R"([Indentation]
AsIs=No
Declarations=Yes
BaseLines=Yes
CaseStructure=2
IfStructure=1
[General]
AlignAs=Yes
NextVariable=Yes
SplitDeclarations=Yes
SplitConsts=Yes
SplitIfs=Yes
SplitLabels=Yes
SplitMultiLines=Yes
InsertContinuations=Yes
KillNumericLabels=Yes
[White Space]
Change=2
BeforeStart=Yes
AfterStart=Yes
BeforeEnd=Yes
AfterEnd=Yes
[Comments]
StandAlone=1
InLine=1
)";

TEST(PlainLaneDriverTest, GeneratedModuleCameOutTheSameBothWays) {
    PrepareEngine();
    const std::string module = GenerateStressModule(20, 7);
    ExpectSameBothWays("everything on", kEverythingOnProfile, module, ".bas");
    // The appended text names the Indentation section and AsIs a second time, so this case relies
    // on the later value taking over from the No further up.
    ExpectSameBothWays("everything on, as read", std::string(kEverythingOnProfile) + "[Indentation]\nAsIs=Yes\n",
                       module, ".bas");
    ExpectSameBothWays("everything on, column 40",
                       std::string(kEverythingOnProfile) + "[General]\nContinuationColumn=40\n", module, ".bas");
    ApplyProfile("");
}

} // namespace
} // namespace sprucer::testing
