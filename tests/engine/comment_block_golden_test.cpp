// Golden cases of comment blocks: tests/golden/commentblocks-<behaviour>/<case>/ holds
//   source.<ext>      the file to spruce (named so that the plain golden runner leaves it)
//   profile.ini       SPRUC.INI lines; definition file names are relative to the case folder
//   *.DEF             the definition files the profile names
//   answers.txt       optional: one line per comment-block window expected, "OK" (the block
//                     as filled in) or "Skip"; without it every window is answered OK
//   expected.<ext>    the spruced text (absent when expected.outcome says "failed")
//   expected.log      optional: lines that must appear in the run log, in this order
//   expected.outcome  optional: "spruced" or "failed", then fragments the messages must hold
// @Date is fixed at 12-21-2026. SPRUCER_REGENERATE=1 rewrites expected.<ext>.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/comment_blocks.h"
#include "engine/options.h"
#include "engine/sprucing_harness.h"

namespace sprucer {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::SplitCrLf;
using testing::TempDir;

constexpr const char* kFixedDate = "12-21-2026";

struct BlockCase {
    fs::path dir;
    fs::path source;
    std::string name;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs while the parameterized tests are being registered, before any test. Failure to open a
// folder goes into ec and yields no entries, so a missing golden folder gives an empty list
// instead of an exception.
std::vector<BlockCase> FindCases() {
    std::vector<BlockCase> cases;
    std::error_code ec;
    for (const auto& behaviour :
         fs::directory_iterator(fs::path(SPRUCER_TESTS_DIR) / "golden", ec)) {
        const std::string name = behaviour.path().filename().string();
        if (!behaviour.is_directory() || name.rfind("commentblocks-", 0) != 0) {
            continue;
        }
        for (const auto& dir : fs::directory_iterator(behaviour.path(), ec)) {
            if (!dir.is_directory()) {
                continue;
            }
            for (const auto& file : fs::directory_iterator(dir.path(), ec)) {
                // The stem of source.bas is source, whatever the extension. The case is named by
                // its folder, so a folder must hold only one such file: GoogleTest rejects two
                // parameters with the same name.
                if (file.path().stem() == "source") {
                    cases.push_back(
                        {dir.path(), file.path(), name + "/" + dir.path().filename().string()});
                }
            }
        }
    }
    std::sort(cases.begin(), cases.end(),
              [](const BlockCase& a, const BlockCase& b) { return a.name < b.name; });
    return cases;
}

std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    for (std::string line : SplitCrLf(TempDir::Read(path.string()))) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Answers the comment-block window from answers.txt: OK keeps the block as filled in.
class BlockAnsweringHost : public ScriptedHost {
public:
    explicit BlockAnsweringHost(std::deque<bool> answers, bool scripted)
        : answers_(std::move(answers)), scripted_(scripted) {}

    // Replaces the base version entirely: the request goes to requests, not to Calls() or
    // CommentBlockRequests(), and the base class's queue of block answers is not used. Without
    // answers.txt each window gets OK; with it the answers are taken in order, and a window beyond
    // the last one fails the test but still gets OK.
    CommentBlockAnswer EditCommentBlock(const CommentBlockRequest& request) override {
        requests.push_back(request);
        bool ok = true;
        if (scripted_) {
            if (answers_.empty()) {
                ADD_FAILURE() << "comment-block window not in answers.txt: " << request.caption;
            } else {
                ok = answers_.front();
                answers_.pop_front();
            }
        }
        return {ok, request.blockText};
    }

    std::vector<CommentBlockRequest> requests;
    std::size_t Unanswered() const { return answers_.size(); }

private:
    std::deque<bool> answers_;
    bool scripted_;
};

// An empty name stays empty, because joining it to dir would give the folder's own path instead of
// no file.
void MakeAbsolute(std::string& name, const fs::path& dir) {
    if (!name.empty() && fs::path(name).is_relative()) {
        name = (dir / name).string();
    }
}

class CommentBlockGoldenTest : public ::testing::TestWithParam<BlockCase> {
protected:
    // Options and the block date are global. GoogleTest also calls TearDown after a fatal
    // assertion has ended the test body, so a failing case does not pass its settings on to the
    // next one.
    void TearDown() override {
        sbSetCommentBlockDate("");
        sbResetOptions();
    }
};

TEST_P(CommentBlockGoldenTest, SprucesToExpected) {
    const BlockCase& c = GetParam();
    const std::string where = "case " + c.dir.string();
    const fs::path profile = c.dir / "profile.ini";
    ASSERT_EQ(testing::ApplyProfile(TempDir::Read(profile.string())), "") << where;
    MakeAbsolute(Options.CommentBlocks.ModuleFile, c.dir);
    MakeAbsolute(Options.CommentBlocks.UDPFile, c.dir);
    MakeAbsolute(Options.CommentBlocks.EventFile, c.dir);
    sbSetCommentBlockDate(kFixedDate);

    std::deque<bool> answers;
    // An answers.txt that exists but holds no answer still counts as scripted, so such a case
    // expects no window at all.
    const bool scripted = fs::exists(c.dir / "answers.txt");
    if (scripted) {
        for (const std::string& line : Lines(c.dir / "answers.txt")) {
            if (line == "OK" || line == "Skip") {
                answers.push_back(line == "OK");
            } else if (!line.empty()) {
                ADD_FAILURE() << where << "/answers.txt: not OK or Skip: " << line;
            }
        }
    }
    // Used when expected.outcome is missing or has no lines. Its first line replaces kind, and its
    // further non-blank lines are text to look for in the message boxes.
    std::string kind = "spruced";
    std::vector<std::string> fragments;
    if (fs::exists(c.dir / "expected.outcome")) {
        const auto lines = Lines(c.dir / "expected.outcome");
        if (!lines.empty()) {
            kind = lines[0];
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (!lines[i].empty()) {
                fragments.push_back(lines[i]);
            }
        }
    }

    TempDir temp;
    // The run gets a copy, so the case's source stays untouched. The fixed base name keeps text
    // that contains the file name predictable.
    const std::string copy =
        temp.Write("Module1" + c.source.extension().string(), TempDir::Read(c.source.string()));
    // No message box is scripted: a notice with only an OK button passes and can be searched
    // below, while a box that asks something fails the case.
    BlockAnsweringHost host(answers, scripted);
    host.AllowUnusedAnswers();
    const testing::SpruceResult result = testing::SpruceFile(copy, host);
    ASSERT_TRUE(result.selected) << where;
    EXPECT_EQ(host.Unanswered(), 0u) << where << ": fewer comment-block windows than answers";
    for (const std::string& fragment : fragments) {
        const auto& boxes = host.MessageBoxes();
        EXPECT_TRUE(std::any_of(
            boxes.begin(), boxes.end(),
            [&](const auto& box) { return box.text.find(fragment) != std::string::npos; }))
            << where << ": no message holds <" << fragment << ">";
    }

    if (kind == "failed") {
        EXPECT_EQ(result.outcome, FileOutcome::Failed) << where;
    } else {
        EXPECT_EQ(result.outcome, FileOutcome::Spruced) << where;
        const fs::path expectedPath = c.dir / ("expected" + c.source.extension().string());
        if (std::getenv("SPRUCER_REGENERATE") != nullptr &&
            std::string(std::getenv("SPRUCER_REGENERATE")) == "1") {
            // The temporary stream is closed at the end of this statement, so the read below sees
            // the new text and the regenerated file goes through the same checks.
            std::ofstream(expectedPath, std::ios::binary | std::ios::trunc) << result.output;
        }
        const std::string expected = TempDir::Read(expectedPath.string());
        // Read returns an empty string for a file it cannot open, so this catches a missing file
        // as well as an empty one.
        ASSERT_FALSE(expected.empty()) << where << ": no " << expectedPath.filename();
        ASSERT_NE(expected.find("\r\n"), std::string::npos) << where << ": expected lost CR LF";
        const auto want = SplitCrLf(expected);
        const auto got = SplitCrLf(result.output);
        // Runs to the longer of the two texts, so missing or extra lines at the end are found. The
        // angle brackets show trailing spaces and tell an empty line, "<>", from "end of text".
        // Only the first difference is reported.
        for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
            const std::string w = i < want.size() ? "<" + want[i] + ">" : "end of text";
            const std::string g = i < got.size() ? "<" + got[i] + ">" : "end of text";
            if (w != g) {
                ADD_FAILURE() << where << "/" << expectedPath.filename().string() << " line "
                              << i + 1 << ": expected " << w << ", got " << g;
                break;
            }
        }
    }

    if (fs::exists(c.dir / "expected.log")) {
        const auto log = SplitCrLf(result.log);
        std::size_t at = 0;
        // Each search goes on from the line after the previous match, and other lines may stand
        // between. With a log of A, B, C, expecting A, C passes: A matches at 0, at becomes 1, B
        // is skipped, C matches at 2. Expecting C, A fails, because at is 3 when A is sought.
        for (const std::string& line : Lines(c.dir / "expected.log")) {
            while (at < log.size() && log[at] != line) {
                ++at;
            }
            EXPECT_LT(at, log.size())
                << where << "/expected.log: <" << line << "> not found in order";
            if (at >= log.size()) {
                break;
            }
            ++at;
        }
    }
}

// The missing file clears Options.CommentBlocks.UDP, and that setting lasts into the second run,
// which therefore opens no window and shows no further message.
TEST(CommentBlockRun, MissingDefinitionEndsOnlyThatFileAndSwitchesTheKindOff) {
    TempDir temp;
    const std::string gone = temp.File("GONE.DEF");
    ASSERT_EQ(
        testing::ApplyProfile("[Comment Blocks]\r\nWhere=0\r\nUDP=Yes\r\nUDPFile=" + gone + "\r\n"),
        "");
    const std::string source = "Function Twice (n As Integer) As Integer\r\n    Twice = n * 2\r\n"
                               "End Function\r\n";
    const std::string first = temp.Write("First.bas", source);
    const std::string second = temp.Write("Second.bas", source);
    ScriptedHost host;
    host.AllowUnusedAnswers();
    const testing::SpruceResult one = testing::SpruceFile(first, host);
    EXPECT_EQ(one.outcome, FileOutcome::Failed);
    ASSERT_FALSE(host.MessageBoxes().empty());
    EXPECT_NE(host.MessageBoxes()[0].text.find(gone), std::string::npos);
    EXPECT_FALSE(Options.CommentBlocks.UDP);

    const std::size_t boxes = host.MessageBoxes().size();
    const testing::SpruceResult two = testing::SpruceFile(second, host);
    EXPECT_EQ(two.outcome, FileOutcome::Spruced);
    EXPECT_EQ(two.output, source);
    EXPECT_EQ(host.MessageBoxes().size(), boxes);
    EXPECT_TRUE(host.CommentBlockRequests().empty());
    sbResetOptions();
}

INSTANTIATE_TEST_SUITE_P(Cases, CommentBlockGoldenTest, ::testing::ValuesIn(FindCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "commentblocks-a/b" becomes "commentblocks_a_b". Folder names that
                             // differ only in other characters would collide.
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });
// Without this, GoogleTest reports a failure when FindCases returns no case.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CommentBlockGoldenTest);

} // namespace
} // namespace sprucer
