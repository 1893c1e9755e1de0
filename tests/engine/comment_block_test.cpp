/*
 * Tests how a comment block gets from its definition file into the generated source: placeholders
 * are filled, the host is shown the block with some surrounding lines, and its answer goes to the
 * output file. Most tests load a small source model, queue the host's answers and call
 * sbCommentBlockInsert, then compare what the host was asked with the bytes in the output and the
 * run log. Answers have to be queued first because the host is asked during the call. The engine
 * keeps its state in globals, so the fixture resets them before and after its tests.
 */
#include "engine/comment_blocks.h"

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "support/status.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace sprucer {
namespace {

using testing::InstalledScriptedHost;
using testing::MessageBoxCall;
using testing::TempDir;

// Puts lines into the source model as one record each (one token holding the line),
// followed by the end record.
void LoadRecords(const std::vector<std::string>& lines) {
    // Index 0 stays blank and the real entries start at 1, hence two extra elements: one for index
    // 0 and one for the end record. Four lines give six elements, with records 1 to 4 and the end
    // record at 5.
    gRecords.assign(lines.size() + 2, BabRecord{});
    gStatements.assign(lines.size() + 2, BabStatement{});
    gTokens.assign(lines.size() + 2, BabToken{});
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const auto i = static_cast<BabIndex>(k);
        // Record, statement and token k all carry the same index, so each line can be followed
        // through the three tables without any offset.
        gRecords[k] = BabRecord{i, i, 0, 0, i, i, 0};
        gStatements[k].FirstToken = i;
        gStatements[k].LastToken = i;
        gTokens[k].Piece = BabText().Keep(lines[k - 1]); // lines may be a temporary
        gTokens[k].FlagsMisc = TOKEN_LAST_OF_RECORD;
    }
    // Only the record count includes the end record: four lines give nRecords 5 but nStatements
    // and nTokens 4.
    nRecords = static_cast<BabIndex>(lines.size() + 1); // the end record has FirstToken 0
    nStatements = static_cast<BabIndex>(lines.size());
    nTokens = static_cast<BabIndex>(lines.size());
}

class CommentBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come first because they would otherwise undo the settings made below.
        sbResetOptions();
        sbResetFileState();
        Status = 0;
        Reason = 0;
        Options.Program.User = "Ann";
        Options.Program.Company = "Acme";
        Options.Dialect.Current = "4";
        gFileName = "Form1.frm";
        // A fixed date keeps the expected texts independent of the day the tests run; setting it
        // to "" brings back today's date.
        sbSetCommentBlockDate("12-21-2026");
        LoadRecords({"Option Explicit", "Sub Main()", "    Dim a", "End Sub"});
        ASSERT_TRUE(gOutFile.Open(dir_.File("out.tmp")));
        ASSERT_TRUE(gLogFile.Open(dir_.File("log.tmp")));
    }
    void TearDown() override {
        // Ends the block session first, while the channels are still open and the options still
        // set, so that an open block window does not carry over into the next test.
        sbCommentBlockInsert("", true);
        gOutFile.Close();
        gLogFile.Close();
        sbSetCommentBlockDate("");
        sbResetOptions();
        sbResetFileState();
        gFileName.clear();
        Status = 0;
        Reason = 0;
    }

    // Closes the channels and gives back what the output and run log hold.
    std::string Output() {
        // The file is read only after closing, so that everything written has reached it. A test
        // that inserts more blocks afterwards must open gOutFile again.
        gOutFile.Close();
        return TempDir::Read(dir_.File("out.tmp"));
    }
    std::string RunLog() {
        gLogFile.Close();
        return TempDir::Read(dir_.File("log.tmp"));
    }

    std::string Definition(const std::string& name, const std::string& bytes) {
        return dir_.Write(name, bytes);
    }

    // An accepted block. The text need not match what was shown, since it is the answer's text
    // that gets written; false in the first member means the block was skipped.
    static CommentBlockAnswer Ok(std::string text) { return {true, std::move(text)}; }

    // Declared before host_ and therefore destroyed after it. Both outlive TearDown, so the
    // channels are closed before their directory is removed.
    TempDir dir_;
    InstalledScriptedHost host_;
};

// Exactly one underscore makes an event procedure, wherever it stands: "Calc_" and "Text1_ Change"
// count, while "fbln_Check_It" with two and "Main" with none are user procedures.
TEST(CommentBlockProcType, EventProceduresHaveOneUnderscore) {
    const std::pair<const char*, const char*> cases[] = {
        {"cmdOK_Click", "E"},   {"Form_Load", "E"}, {"Main", "U"},           {"fbln_Check_It", "U"},
        {"Text1_ Change", "E"}, {"Calc_", "E"},     {"<Declarations>", "U"},
    };
    // This test runs without the fixture, so it has to put the global procedure name back itself.
    const std::string saved = mCurProc;
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        mCurProc = name;
        // The "?" makes a call that leaves its result untouched show up as a failure.
        std::string result = "?";
        sbCommentBlockProcType(result);
        EXPECT_EQ(result, kind);
    }
    mCurProc = saved;
}

// Names match by exact case and need no word boundary: "@user" stays, while "@Users" becomes
// "Anns". An "@" that starts no known name is kept, so "@@User" gives "@Ann". The replacement for
// @Ask brings its own spaces, hence the two blanks after "Comments:".
TEST_F(CommentBlockTest, PlaceholdersAreFilledInOneScan) {
    mCurProc = "cmdOK_Click";
    const std::pair<std::string, std::string> cases[] = {
        {"'By: @User  Date: @Date", "'By: Ann  Date: 12-21-2026"},
        {"'Cost @ 5 each", "'Cost @ 5 each"},
        {"'@Module / @Procedure", "'Form1.frm / cmdOK_Click"},
        {"'Comments: @Ask", "'Comments:  >> "},
        {"'@Company@Company", "'AcmeAcme"},
        {"'@user @DATE @", "'@user @DATE @"},
        {"'@@User", "'@Ann"},
        {"'@Users", "'Anns"},
        {"", ""},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(in);
        std::string text = in;
        sbParseCommentLine(text);
        EXPECT_EQ(text, expected);
    }
}

// The user's name is itself a placeholder here. Scanning the result again would turn the first
// "@Company" into "@Ask"; a single pass leaves it as it is.
TEST_F(CommentBlockTest, ReplacedTextIsNotScannedAgain) {
    Options.Program.User = "@Company";
    Options.Program.Company = "@Ask";
    std::string text = "'@User / @Company";
    sbParseCommentLine(text);
    EXPECT_EQ(text, "'@Company / @Ask");
}

TEST_F(CommentBlockTest, TodayIsWrittenMonthDayYear) {
    sbSetCommentBlockDate("");
    std::string text = "@Date";
    sbParseCommentLine(text);
    // Must be an ASSERT: the checks below index into the text and need all ten characters. Only
    // the shape is checked, as the date itself changes daily.
    ASSERT_EQ(text.size(), 10u);
    EXPECT_EQ(text[2], '-');
    EXPECT_EQ(text[5], '-');
}

TEST_F(CommentBlockTest, ModuleBlockIsShownWithContextAndWritten) {
    Options.CommentBlocks.Module = true;
    // The definition mixes "\n" and "\r\n" on purpose; the host must be shown "\r\n" for both.
    Options.CommentBlocks.ModuleFile = Definition("mod.def", "'@Module by @User\n'@Ask\r\n'end");
    mCurRecord = 1;
    host_.AnswerCommentBlock(Ok("'Form1.frm by Ann\r\n' >> checked\r\n'end"));

    EXPECT_TRUE(sbCommentBlockInsert("M", false));
    EXPECT_EQ(Status, 0);
    EXPECT_TRUE(mBlockWindowOpen);
    EXPECT_TRUE(gInsertingBlock);
    EXPECT_FALSE(gBlockCancelled);

    ASSERT_EQ(host_.CommentBlockRequests().size(), 1u);
    const CommentBlockRequest& request = host_.CommentBlockRequests()[0];
    EXPECT_EQ(request.blockText, "'Form1.frm by Ann\r\n' >> \r\n'end");
    EXPECT_EQ(request.caption, "Inserting Comment Block For <Declarations> in file Form1.frm "
                               "Before  the indicated statement");
    // The context is five lines, two on either side of the current record, which is marked ">> "
    // while the others get five blanks. Record 1 has nothing before it, so the first two lines are
    // blank but still present.
    EXPECT_EQ(request.contextLines,
              (std::vector<std::string>{"     ", "     ", ">> Option Explicit", "     Sub Main()",
                                        "         Dim a"}));

    // The edited answer is written, not the block as shown, and a final line end is added after
    // it.
    EXPECT_EQ(Output(), "'Form1.frm by Ann\r\n' >> checked\r\n'end\r\n");
    EXPECT_EQ(mOutputLines, 1); // a whole block is one output item
    EXPECT_EQ(RunLog(), " Sprucer inserted module comment block for: <Declarations>\r\n");
}

// Where 0 gives "After" in the caption and 1 gives "Before". The kind passed in picks the
// definition file, even though "Main" is not named like an event procedure.
TEST_F(CommentBlockTest, ProcedureBlocksSayBeforeOrAfter) {
    Options.CommentBlocks.UDPFile = Definition("udp.def", "'@Procedure");
    Options.CommentBlocks.EventFile = Definition("evt.def", "'event @Procedure");
    mCurProc = "Main";
    mCurRecord = 2;
    struct Case {
        std::int16_t where;
        const char* kind;
        const char* word;
        const char* block;
    };
    const Case cases[] = {{0, "U", " After ", "'Main"},
                          {1, "U", " Before ", "'Main"},
                          {0, "E", " After ", "'event Main"}};
    std::string expectedOutput;
    for (const Case& c : cases) {
        Options.CommentBlocks.Where = c.where;
        host_.AnswerCommentBlock(Ok(c.block));
        EXPECT_TRUE(sbCommentBlockInsert(c.kind, false));
        // The channel stays open through the loop, so the three blocks add up in one file.
        expectedOutput += std::string(c.block) + "\r\n";
    }
    ASSERT_EQ(host_.CommentBlockRequests().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CommentBlockRequest& request = host_.CommentBlockRequests()[k];
        EXPECT_EQ(request.caption,
                  std::string("Inserting Comment Block For Main in file Form1.frm") +
                      cases[k].word + " the indicated statement");
        EXPECT_EQ(request.blockText, cases[k].block);
        EXPECT_EQ(request.contextLines[2], ">> Sub Main()");
        EXPECT_EQ(request.contextLines[0], "     "); // record 0 does not exist
        EXPECT_EQ(request.contextLines[1], "     Option Explicit");
        EXPECT_EQ(request.contextLines[4], "     End Sub");
    }
    EXPECT_EQ(Output(), expectedOutput);
    EXPECT_EQ(RunLog(), ""); // only module blocks are logged
}

TEST_F(CommentBlockTest, SkipWritesNothingButTheModuleLogLine) {
    Options.CommentBlocks.ModuleFile = Definition("mod.def", "'block");
    host_.AnswerCommentBlock(CommentBlockAnswer{false, "'block"});
    mCurRecord = 1;
    // Skipping is not a failure: the call still returns true, and gBlockCancelled is what tells
    // the two apart.
    EXPECT_TRUE(sbCommentBlockInsert("M", false));
    EXPECT_TRUE(gBlockCancelled);
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(mOutputLines, 0);
    EXPECT_EQ(RunLog(), " Sprucer inserted module comment block for: <Declarations>\r\n");
}

// Line ends are converted twice, once when the definition is prepared for showing and once when
// the answer is written, because the host may return any kind.
TEST_F(CommentBlockTest, LineEndsOfTheBlockBecomeCrLf) {
    Options.CommentBlocks.UDPFile = Definition("udp.def", "'a\n'b\r'c\r\n");
    mCurProc = "Main";
    host_.AnswerCommentBlock(Ok("'x\n'y\r'z"));
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    EXPECT_EQ(host_.CommentBlockRequests().at(0).blockText, "'a\r\n'b\r\n'c\r\n");
    EXPECT_EQ(Output(), "'x\r\n'y\r\n'z\r\n");
}

TEST_F(CommentBlockTest, BlockTakenAsShownGetsCrLfAlsoFromItsValues) {
    Options.CommentBlocks.UDPFile = Definition("udp.def", "'@User\n'@Procedure");
    Options.Program.User = "Ann\nBob\r";
    mCurProc = "Main";
    host_.AnswerCommentBlock(Ok("'Ann\nBob\r\r\n'Main"));
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    // Only the definition's own line ends are converted before showing. Those inside the user's
    // name stay raw until writing, where "\r\r\n" counts as a lone "\r" and a "\r\n", giving two
    // line ends and so an empty line.
    EXPECT_EQ(host_.CommentBlockRequests().at(0).blockText, "'Ann\nBob\r\r\n'Main");
    EXPECT_EQ(Output(), "'Ann\r\nBob\r\n\r\n'Main\r\n");
}

// A host that shows nobody the blocks is not asked: what it gets is what a host gets that
// answers OK with every block unchanged.
class TakesBlocksAsTheyAreHost : public testing::ScriptedHost {
public:
    // ScriptedHost does not override this, so host_ is still asked for its blocks.
    bool TakesCommentBlocksAsTheyAre() const override { return true; }
};

TEST_F(CommentBlockTest, HostThatTakesBlocksAsTheyAreGetsTheSameLinesUnasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"'By @User on @Date\r\n'for @Procedure in @Module", "Ann"},
        {"'@User\n'@Procedure", "Ann\nBob\r"},
        {"'a\n'b\r'c\r\n", "Ann"},
    };
    for (const auto& [definition, user] : cases) {
        SCOPED_TRACE(definition);
        Options.CommentBlocks.UDPFile = Definition("udp.def", definition);
        Options.Program.User = user;
        mCurProc = "Main";
        // Skipped once to learn the block as shown, then taken as shown.
        host_.AnswerCommentBlock(CommentBlockAnswer{false, {}});
        ASSERT_TRUE(sbCommentBlockInsert("U", false));
        // A copy, because the next request is appended to the same vector and may move its
        // elements.
        const std::string shown = host_.CommentBlockRequests().back().blockText;
        host_.AnswerCommentBlock(Ok(shown));
        // The comparison below needs out.tmp to start empty on each opening; leftovers from the
        // previous run would make the two outputs differ.
        ASSERT_TRUE(gOutFile.Open(dir_.File("out.tmp")));
        ASSERT_TRUE(sbCommentBlockInsert("U", false));
        const std::string asked = Output();

        TakesBlocksAsTheyAreHost silent;
        // Declared after silent, so host_ is installed again before silent is destroyed. Nothing
        // is scripted for silent, so a question to it would fail the test.
        const testing::ScopedHost scope(silent);
        ASSERT_TRUE(gOutFile.Open(dir_.File("out.tmp")));
        ASSERT_TRUE(sbCommentBlockInsert("U", false));
        EXPECT_EQ(Output(), asked);
        EXPECT_TRUE(silent.CommentBlockRequests().empty());
        EXPECT_EQ(Status, 0);
    }
}

// "\r\n" is one line end but "\n\r" is two. Text without a final line end does not get one here;
// that is added when a block is written.
TEST(CommentBlockLineEnds, EveryKindOfLineEndBecomesOneCrLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"'a", "'a"},
        {"\r", "\r\n"},
        {"\n", "\r\n"},
        {"\r\n", "\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"\r\r\n", "\r\n\r\n"},
        {"'a\r\n\r\n'b\n", "'a\r\n\r\n'b\r\n"},
        {"'a\r", "'a\r\n"},
        {std::string("'a\0b\n", 5), std::string("'a\0b\r\n", 6)},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(in));
        EXPECT_EQ(fsCrLfLineEnds(in), expected);
    }
}

TEST_F(CommentBlockTest, DefinitionIsReadOnceForEachFile) {
    const std::string def = Definition("udp.def", "'@Procedure");
    Options.CommentBlocks.UDPFile = def;
    host_.AnswerCommentBlock(Ok("'First")).AnswerCommentBlock(Ok("'Second"));
    mCurProc = "First";
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    // Gone after the first block of the file: the rest of the file's blocks still come.
    std::remove(def.c_str());
    mCurProc = "Second";
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    ASSERT_EQ(host_.CommentBlockRequests().size(), 2U);
    // What is kept between blocks is the definition with its placeholders, not the filled block;
    // otherwise "'First" would appear again.
    EXPECT_EQ(host_.CommentBlockRequests().at(1).blockText, "'Second");
    EXPECT_EQ(Output(), "'First\r\n'Second\r\n");
    // The next file reads it again.
    sbResetFileState();
    host_.AnswerMessageBox(MsgAnswer::Ok, "cannot be read");
    EXPECT_FALSE(sbCommentBlockInsert("U", false));
    EXPECT_EQ(Status, STATUS_NOT_FOUND);
    Status = 0;
    Reason = 0;
}

TEST_F(CommentBlockTest, DefinitionEndingInALineBreakLeavesAnEmptyLine) {
    Options.CommentBlocks.UDPFile = Definition("udp.def", "'block\r\n");
    mCurProc = "Main";
    host_.AnswerCommentBlock(Ok("'block\r\n"));
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    // The line end added on writing comes on top of the block's own, which leaves the empty line.
    EXPECT_EQ(Output(), "'block\r\n\r\n");
}

TEST_F(CommentBlockTest, UnreadableDefinitionEndsTheFileAndSwitchesTheKindOff) {
    struct Case {
        const char* kind;
        std::string path;
    };
    const Case cases[] = {{"U", dir_.File("gone.def")},
                          {"E", dir_.Path()}, // a directory is no definition file
                          {"M", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Switched on again for each case, because the failing call switches its own kind off and
        // the checks below expect the other two to be untouched.
        Options.CommentBlocks.Module = Options.CommentBlocks.UDP = Options.CommentBlocks.Event =
            true;
        Options.CommentBlocks.ModuleFile = Options.CommentBlocks.UDPFile =
            Options.CommentBlocks.EventFile = c.path;
        Status = 0;
        Reason = 0;
        // The host collects boxes over the whole loop, so each case checks for exactly one more.
        // The box needs no scripted answer because it is a plain notice.
        const std::size_t boxes = host_.MessageBoxes().size();
        EXPECT_FALSE(sbCommentBlockInsert(c.kind, false));
        EXPECT_EQ(Status, STATUS_NOT_FOUND);
        EXPECT_EQ(Reason, 53);
        ASSERT_EQ(host_.MessageBoxes().size(), boxes + 1);
        const MessageBoxCall& box = host_.MessageBoxes().back();
        EXPECT_NE(box.text.find("\r\n" + c.path + "\r\n"), std::string::npos) << box.text;
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        // A std::string, so that the comparisons below look at the text and not at pointers.
        const std::string kind = c.kind;
        EXPECT_EQ(Options.CommentBlocks.Module, kind != "M");
        EXPECT_EQ(Options.CommentBlocks.UDP, kind != "U");
        EXPECT_EQ(Options.CommentBlocks.Event, kind != "E");
    }
    Status = 0;
    Reason = 0;
    EXPECT_TRUE(host_.CommentBlockRequests().empty());
    EXPECT_EQ(Output(), "");
}

TEST_F(CommentBlockTest, FinishClosesTheWindow) {
    Options.CommentBlocks.UDPFile = Definition("udp.def", "'b");
    host_.AnswerCommentBlock(Ok("'b"));
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    EXPECT_TRUE(mBlockWindowOpen);
    // The finishing call takes no kind, closes the window and adds nothing to the output.
    EXPECT_TRUE(sbCommentBlockInsert("", true));
    EXPECT_FALSE(mBlockWindowOpen);
    EXPECT_FALSE(gInsertingBlock);
    EXPECT_EQ(Output(), "'b\r\n");
}

TEST_F(CommentBlockTest, ContextStopsAtTheEndRecord) {
    Options.CommentBlocks.UDPFile = Definition("udp.def", "'b");
    host_.AnswerCommentBlock(Ok("'b"));
    mCurRecord = 4;
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    // With record 4 current, the two lines after it would be the end record 5 and an index past
    // the table; both must come out blank.
    EXPECT_EQ(host_.CommentBlockRequests().at(0).contextLines,
              (std::vector<std::string>{"     Sub Main()", "         Dim a", ">> End Sub", "     ",
                                        "     "}));
}

TEST_F(CommentBlockTest, LongBlockUnderVisualBasic3StopsTheFile) {
    Options.Dialect.Current = "3";
    // A single line of 1024 characters, counting the quote mark.
    const std::string longBlock = "'" + std::string(1023, 'x');
    Options.CommentBlocks.UDPFile = Definition("udp.def", longBlock);
    host_.AnswerCommentBlock(Ok(longBlock));
    host_.AnswerMessageBox(MsgAnswer::Ok, "too long for Visual Basic 3.0");
    // The call returns true even though the line was refused; the error shows only in Status, so a
    // caller has to check both.
    EXPECT_TRUE(sbCommentBlockInsert("U", false));
    EXPECT_EQ(Status, REASON_LINE_TOO_LONG);
    EXPECT_EQ(Output(), "");
    Status = 0;
    Reason = 0;
}

TEST(CommentBlockDefaults, ShippedDefinitionFilesHoldTheBuiltInBlocks) {
    const std::pair<const char*, const char*> files[] = {
        {MODULE_BLOCK_FILE, "M"}, {USER_PROC_BLOCK_FILE, "U"}, {EVENT_PROC_BLOCK_FILE, "E"}};
    for (const auto& [name, kind] : files) {
        SCOPED_TRACE(name);
        std::string text;
        ASSERT_TRUE(fblnReadCommentDefinition(std::string(SPRUCER_BIN_DIR) + "/" + name, text));
        // The files must equal the built-in texts exactly, so a change to one has to be made in
        // the other as well.
        EXPECT_EQ(text, fsDefaultCommentBlock(kind));
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(fsDefaultCommentBlock("M").rfind(
                  "'***** VELDRANE SPRUCER ********************************\r\n'@Module ", 0),
              0u);
    EXPECT_NE(fsDefaultCommentBlock("U").find("\r\n'By: @User                 Date: @Date\r\n"),
              std::string::npos);
}

} // namespace
} // namespace sprucer
