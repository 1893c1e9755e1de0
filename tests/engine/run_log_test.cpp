// The run log's header and footer, and the logging-line templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/run_log.h"
#include "engine/startup.h"
#include "support/status.h"

namespace sprucer {
namespace {

using testing::InstalledScriptedHost;
using testing::TempDir;

// Runs the engine's log and template functions against real files in a temporary directory and
// compares what they wrote, line by line. The fixture opens an output file and a log file through
// the engine's globals; sbLogInsert turns template text into lines of the output file, while the
// header, the footer and the warnings go to the log. Output() and Log() close their file before
// reading it back, so they come after the calls under test. Current procedure, template directory,
// kept templates and Status are globals too, so tests set them first and put several of them back.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // CR LF alone counts as a line end, so a bare LF written by the engine would stay inside a
        // string and fail the comparison. "a\r\nb" gives "a" and "b"; "a\r\n" gives just "a",
        // because start has then reached the size and no empty last line is added.
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class RunLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        sbResetOptions();
        sbResetFileState();
        Status = 0;
        Reason = 0;
        // MissingTemplateEndsTheFileAndSwitchesLoggingOff leaves this true; it is cleared both
        // here and in TearDown so that no other test starts with logging off.
        mLoggingDisabled = false;
        savedVersion_ = gVersion;
        gVersion = "1.0c";
        ASSERT_TRUE(gOutFile.Open(dir_.File("out.tmp")));
        ASSERT_TRUE(gLogFile.Open(dir_.File("log.tmp")));
        sbSetLogTemplateDir(dir_.Path());
        // A template once read is kept until this call, so without it a test might be served text
        // that was read before it wrote its own templates.
        sbLogTemplatesForget();
    }
    void TearDown() override {
        gOutFile.Close();
        gLogFile.Close();
        sbSetLogTemplateDir("");
        gVersion = savedVersion_;
        mLoggingDisabled = false;
    }
    // Closing first lets the read see all that was written, but it also means that nothing more
    // can be inserted until gOutFile is opened again.
    std::vector<std::string> Output() {
        gOutFile.Close();
        return SplitLines(TempDir::Read(dir_.File("out.tmp")));
    }
    std::vector<std::string> Log() {
        gLogFile.Close();
        return SplitLines(TempDir::Read(dir_.File("log.tmp")));
    }

    TempDir dir_;
    InstalledScriptedHost host_;
    std::string savedVersion_;
};

TEST_F(RunLogTest, HeaderAndFooterFormat) {
    Options.Program.User = "Ann";
    Options.Program.Company = "Acme";
    sbRunLogHeader("/src/MAIN.BAS");
    mInputLines = 12;
    mOutputLines = 14;
    sbRunLogFooter(false);
    const auto log = Log();
    // Header and successful footer together make twelve lines. The assertion stops the test before
    // the indexing below could run past the end of a shorter log.
    ASSERT_EQ(log.size(), 12u);
    EXPECT_EQ(log[0], "Sprucer for Visual Basic  Version: 1.0c");
    EXPECT_EQ(log[1], "Sprucer Log for: /src/MAIN.BAS");
    EXPECT_EQ(log[2], "");
    // rfind with position 0 can match at the start alone, so this is a prefix check; the date
    // itself changes from run to run. The prefix has 14 characters, and the size check below asks
    // for something after it.
    EXPECT_EQ(log[3].rfind("Sprucer Date: ", 0), 0u);
    EXPECT_GT(log[3].size(), 14u);
    EXPECT_EQ(log[4].rfind("Sprucer Time: ", 0), 0u);
    EXPECT_EQ(log[5], "Sprucer User: Ann Company: Acme");
    EXPECT_EQ(log[6], "");
    EXPECT_EQ(log[7],
              "*******WARNING: You should test the spruced product before proceding*******");
    EXPECT_EQ(log[8], "");
    EXPECT_EQ(log[9], "");
    EXPECT_EQ(log[10], "Number of Input Lines: 12");
    EXPECT_EQ(log[11], "Number of Output Lines: 14");
}

TEST_F(RunLogTest, FailedFooterNamesTheFailure) {
    // Without a header, the log holds the footer alone. The zero counts depend on the resets in
    // SetUp, since HeaderAndFooterFormat leaves 12 and 14 in the same globals.
    sbRunLogFooter(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Error processing file, File not spruced", "",
                                               "Number of Input Lines: 0",
                                               "Number of Output Lines: 0"}));
}

struct TemplateCase {
    const char* line;
    const char* kind;
    const char* proc;
    const char* expected;
};

class TemplateLineTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateLineTest, KindBeforeName) {
    const TemplateCase c = GetParam();
    // fsLogTemplateLine takes the kind as an argument but the procedure name from this global,
    // which is put back below so that later tests do not see the row's name.
    mCurProc = c.proc;
    EXPECT_EQ(fsLogTemplateLine(c.line, c.kind), c.expected);
    mCurProc = DECLARATIONS_PROC_NAME;
}

// The rows fix which words may change: Sub after End or Exit, in any case and with its spacing
// kept, but not the tail of LogSub or a word in a trailing comment. Of two @@ marks, the first
// alone is replaced.
INSTANTIATE_TEST_SUITE_P(
    Lines, TemplateLineTest,
    ::testing::Values(
        TemplateCase{"'Entering @@", "Sub", "Form_Load", "'Entering Form_Load"},
        TemplateCase{"End Sub", "Function", "Foo", "End Function"},
        TemplateCase{"end   sub", "Property", "Foo", "end   Property"},
        TemplateCase{"If x Then Exit Sub", "Function", "Foo", "If x Then Exit Function"},
        // The name is put in after the kind: a procedure called SubTotal stays intact.
        TemplateCase{"Debug.Print \"End Sub @@\"", "Function", "SubTotal",
                     "Debug.Print \"End Sub SubTotal\""},
        TemplateCase{"Call LogSub(\"@@\")", "Function", "F", "Call LogSub(\"F\")"},
        TemplateCase{"Debug.Print \"@@ @@\"", "Sub", "A", "Debug.Print \"A @@\""},
        TemplateCase{"End Sub ' Sub", "Function", "A", "End Function ' Sub"}));

TEST_F(RunLogTest, EntryAndExitLinesFromTemplates) {
    dir_.Write("zlogpro1.txt", "    Debug.Print \"In @@\"\r\n");
    // This template ends its lines with LF and the entry template with CR LF, yet both must come
    // out with CR LF. Its own End line closes the Function, so the end statement passed in must
    // not follow as a second one.
    dir_.Write("zlogpro2.txt", "    Debug.Print \"Out @@\"\nEnd Sub\n");
    mCurProc = "Total";
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Function"));
    EXPECT_TRUE(sbLogInsert("U", LOG_EXIT, "Function", "  ' done", "End Function  ' done"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"    Debug.Print \"In Total\"",
                                                  "    Debug.Print \"Out Total\"",
                                                  "End Function  ' done"}));
    // One entry line and two exit lines: inserted lines count as output too.
    EXPECT_EQ(mOutputLines, 3);
}

// One template serves every procedure of a file: whether its lines end the procedure is
// decided again wherever the name can change the words of the line.
struct ClosingCase {
    const char* exitLine; // the template's only line
    const char* name;
    // True if the template line, once the name is in it, ends the procedure itself. If false, the
    // end statement handed to sbLogInsert is expected as a second line.
    bool closes;
};

class ExitTemplateNameTest : public RunLogTest,
                             public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ExitTemplateNameTest, ClosesWithTheNameInPlace) {
    const ClosingCase c = GetParam();
    dir_.Write("zlogpro2.txt", std::string(c.exitLine) + "\r\n");
    // An earlier procedure of the same file prepares the template first.
    mCurProc = "Plain";
    EXPECT_TRUE(sbLogInsert("U", LOG_EXIT, "Sub", "", "End Sub"));
    // The text is dropped; the call is there to close the file, so that opening it again leaves
    // just the second procedure's lines to compare.
    Output();
    ASSERT_TRUE(gOutFile.Open(dir_.File("out.tmp")));
    mCurProc = c.name;
    EXPECT_TRUE(sbLogInsert("U", LOG_EXIT, "Sub", "", "End Sub"));
    mCurProc = DECLARATIONS_PROC_NAME;
    std::string line(c.exitLine);
    // Each row's line must contain @@, otherwise find returns npos and replace throws.
    line.replace(line.find("@@"), 2, c.name);
    std::vector<std::string> expected{line};
    if (!c.closes) {
        expected.push_back("End Sub");
    }
    EXPECT_EQ(Output(), expected);
}

// The name can also create the ending: "x: End Sub" turns Debug.Print @@ into two statements, and
// the quote in the last row closes the string that the template left open. In the third row the
// quote falls in a comment and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, ExitTemplateNameTest,
    ::testing::Values(ClosingCase{"Debug.Print \"@@\": End Sub", "Total", true},
                      // A quote in the name ends the string early: End Sub is inside a string then.
                      ClosingCase{"Debug.Print \"@@\": End Sub", "a\"", false},
                      ClosingCase{"End Sub ' @@", "x\"y", true},
                      ClosingCase{"Debug.Print @@", "x: End Sub", true},
                      ClosingCase{"Debug.Print \"@@", "x\": End Sub", true}));

TEST_F(RunLogTest, EventTemplatesForKindE) {
    dir_.Write("zlogevt1.txt", "'event @@\r\n");
    mCurProc = "Form_Load";
    EXPECT_TRUE(sbLogInsert("E", LOG_ENTRY, "Sub"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"'event Form_Load"}));
}

// With no closing line in the template, the procedure's own end statement must still be written,
// or the procedure would stay open in the output. The log gets one warning that names the
// procedure.
TEST_F(RunLogTest, ExitTemplateWithoutEndKeepsTheEndStatement) {
    dir_.Write("zlogpro2.txt", "    Debug.Print \"Out @@\"\r\n");
    mCurProc = "P";
    EXPECT_TRUE(sbLogInsert("U", LOG_EXIT, "Sub", "", "End Sub"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"    Debug.Print \"Out P\"", "End Sub"}));
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("WARNING:"), std::string::npos);
    EXPECT_NE(log[0].find("Procedure: P"), std::string::npos);
}

// A template that exists but is empty is no failure: the call returns true and Status stays 0,
// unlike the missing template further down.
TEST_F(RunLogTest, EmptyEntryTemplateInsertsNothing) {
    dir_.Write("zlogpro1.txt", "");
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Sub"));
    EXPECT_TRUE(Output().empty());
    EXPECT_EQ(Status, 0);
}

TEST_F(RunLogTest, TemplateIsReadOncePerFile) {
    dir_.Write("zlogpro1.txt", "' first @@\r\n");
    mCurProc = "A";
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Sub"));
    // The new text on disk goes unnoticed at first: the second insert still gives "first", and
    // "second" appears after the kept templates are forgotten.
    dir_.Write("zlogpro1.txt", "' second @@\r\n");
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Sub"));
    sbLogTemplatesForget(); // the next file reads it again
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Sub"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"' first A", "' first A", "' second A"}));
}

// Guards the kept templates against being mixed up. Changing the kind, the number or the directory
// between calls must each time select another text, and going back to the first directory must
// bring its own text back.
TEST_F(RunLogTest, EachTemplateComesFromItsOwnDirectoryKindAndNumber) {
    TempDir other;
    dir_.Write("zlogpro1.txt", "' pro in @@\r\n");
    dir_.Write("zlogpro2.txt", "' pro out @@\r\nEnd Sub\r\n");
    dir_.Write("zlogevt1.txt", "' evt in @@\r\n");
    other.Write("zlogpro1.txt", "' other in @@\r\n");
    mCurProc = "A";
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Sub"));
    EXPECT_TRUE(sbLogInsert("E", LOG_ENTRY, "Sub"));
    EXPECT_TRUE(sbLogInsert("U", LOG_EXIT, "Sub"));
    sbSetLogTemplateDir(other.Path());
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Sub"));
    sbSetLogTemplateDir(dir_.Path());
    EXPECT_TRUE(sbLogInsert("U", LOG_ENTRY, "Function"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"' pro in A", "' evt in A", "' pro out A",
                                                  "End Sub", "' other in A", "' pro in A"}));
}

// An unknown kind costs a log line, not the run: the call still returns true and nothing is
// inserted.
TEST_F(RunLogTest, BadKindIsLogged) {
    EXPECT_TRUE(sbLogInsert("X", LOG_ENTRY, "Sub"));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Bad File for Log"}));
    EXPECT_TRUE(Output().empty());
}

// The false return tells the caller to give up the file. The user sees one message with the full
// path of the template, and mLoggingDisabled is set.
TEST_F(RunLogTest, MissingTemplateEndsTheFileAndSwitchesLoggingOff) {
    host_.AllowUnusedAnswers();
    EXPECT_FALSE(sbLogInsert("U", LOG_ENTRY, "Sub"));
    EXPECT_EQ(Status, STATUS_NOT_FOUND);
    EXPECT_TRUE(mLoggingDisabled);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_NE(host_.MessageBoxes()[0].text.find(dir_.File("zlogpro1.txt")), std::string::npos);
    EXPECT_TRUE(Output().empty());
}

TEST(RunLogPathTest, TemplateNames) {
    sbSetLogTemplateDir("/opt/sprucer");
    EXPECT_EQ(fsLogTemplatePath("U", 1), "/opt/sprucer/zlogpro1.txt");
    EXPECT_EQ(fsLogTemplatePath("E", 2), "/opt/sprucer/zlogevt2.txt");
    sbSetLogTemplateDir("");
}

// Reads the templates that ship with the program. If an exit template had no line that closes a
// Function after expansion, sbLogInsert would have to add the end statement and log a warning.
TEST(ShippedTemplatesTest, ExitTemplatesCloseTheProcedure) {
    for (const char* name : {"zlogpro2.txt", "zlogevt2.txt"}) {
        const std::string text = TempDir::Read(std::string(SPRUCER_BIN_DIR) + "/" + name);
        ASSERT_FALSE(text.empty()) << name;
        bool closes = false;
        for (const std::string& line : SplitLines(text)) {
            closes = closes || fblnClosesProcedure(fsLogTemplateLine(line, "Function"), "Function");
        }
        EXPECT_TRUE(closes) << name;
    }
    for (const char* name : {"zlogpro1.txt", "zlogevt1.txt"}) {
        const std::string text = TempDir::Read(std::string(SPRUCER_BIN_DIR) + "/" + name);
        EXPECT_NE(text.find("@@"), std::string::npos) << name;
    }
}

} // namespace
} // namespace sprucer
