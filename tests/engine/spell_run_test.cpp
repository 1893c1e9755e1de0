// Spell checking while files are spruced: the real driver, the en_US dictionary and the
// scripted correction dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/options.h"
#include "engine/spell_bridge.h"
#include "engine/sprucing_harness.h"

namespace sprucer {
namespace {

using testing::ScriptedHost;
using testing::SpruceResult;
using testing::TempDir;

// CodeLiterals has the strings in code checked, such as the one after MsgBox, and IgnoreVBWords
// lets keywords in comments pass.
constexpr const char* kProfile = "[Spell]\r\nEnabled=Yes\r\nComments=Yes\r\nCodeLiterals=Yes\r\n"
                                 "IgnoreVBWords=Yes\r\n";

class SpellRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        sbSpellResetRun();
        // ApplyProfile() returns an empty string on success. Any other text names the problem, and
        // the failed assertion shows it and skips the test body.
        ASSERT_EQ(testing::ApplyProfile(kProfile), "");
    }
    void TearDown() override {
        sbSpellResetRun();
        sbResetOptions();
    }

    // Ends every line with CR LF, the last one too, and returns the path of the file written.
    std::string Source(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        return dir_.Write(name, bytes);
    }

    // Takes the host as a parameter because each test here creates its own, unlike a fixture with
    // a shared one.
    static std::vector<std::string> Offered(const ScriptedHost& host) {
        std::vector<std::string> words;
        for (const SpellRequest& r : host.SpellRequests()) {
            words.push_back(r.word);
        }
        return words;
    }

    TempDir dir_;
};

TEST_F(SpellRunTest, CorrectionsLandInTheSprucedText) {
    const std::string path = Source("Module1.bas", {"' a mispeled comment", "Sub Main ()",
                                                    "    MsgBox \"Helo there\"", "End Sub"});
    ScriptedHost host;
    host.AnswerSpelling({SpellAction::Change, "misspelled"}, "mispeled");
    host.AnswerSpelling({SpellAction::Change, "Hello"}, "Helo");
    const SpruceResult result = testing::SpruceFile(path, host);
    EXPECT_EQ(result.outcome, FileOutcome::Spruced);
    // (the empty line a procedure gets goes before its header comment: none at the start)
    EXPECT_EQ(result.output,
              "' a misspelled comment\r\nSub Main ()\r\n    MsgBox \"Hello there\"\r\n"
              "End Sub\r\n");
    ASSERT_EQ(host.SpellRequests().size(), 2u);
    EXPECT_EQ(host.SpellRequests()[0].lineNumber, 1);
    EXPECT_EQ(host.SpellRequests()[1].lineNumber, 3);
    EXPECT_EQ(host.SpellRequests()[1].contextLines.at(2), "    MsgBox \"Helo there\"");
}

TEST_F(SpellRunTest, DialogShowsTheContextAndTheProgressWindowMakesWay) {
    const std::string path =
        Source("Module1.bas", {"Sub Main ()", "    ' a varable", "    Dim a", "End Sub"});
    ScriptedHost host;
    host.AnswerSpelling({SpellAction::Ignore, ""}, "varable");
    testing::SpruceFile(path, host);
    ASSERT_EQ(host.SpellRequests().size(), 1u);
    const SpellRequest& request = host.SpellRequests()[0];
    EXPECT_EQ(request.title, "Spell Checking: Module1.bas - Main");
    EXPECT_EQ(request.contextLines, (std::vector<std::string>{"", "Sub Main ()", "    ' a varable",
                                                              "    Dim a", "End Sub"}));
    EXPECT_EQ(request.fileName, path);
    EXPECT_EQ(request.lineNumber, 2);

    const auto& calls = host.Calls();
    const auto dialog = std::find(calls.begin(), calls.end(), "CorrectSpelling: varable");
    // The two checks on the iterator come before dialog - 1 is read, since that needs both a found
    // entry and one ahead of it.
    ASSERT_NE(dialog, calls.end());
    ASSERT_NE(dialog, calls.begin());
    // The progress window must be hidden immediately before the dialog and shown again immediately
    // after it, so the neighbouring entries are compared and not just their presence.
    EXPECT_EQ(*(dialog - 1), "ProgressHide");
    ASSERT_NE(dialog + 1, calls.end());
    EXPECT_EQ(*(dialog + 1), "ProgressShow");
}

TEST_F(SpellRunTest, ContextStopsAtTheLastRecord) {
    const std::string path = Source("Module1.bas", {"Sub Main ()", "End Sub", "' last varable"});
    ScriptedHost host;
    host.AnswerSpelling({SpellAction::Ignore, ""}, "varable");
    testing::SpruceFile(path, host);
    ASSERT_EQ(host.SpellRequests().size(), 1u);
    EXPECT_EQ(host.SpellRequests()[0].contextLines,
              (std::vector<std::string>{"Sub Main ()", "End Sub", "' last varable", "", ""}));
}

TEST_F(SpellRunTest, KeywordsAndOneLetterWordsAreNotOffered) {
    // Only varable has an answer queued and only it may be offered: the keywords and the single
    // letters x and q have to pass without a dialog.
    const std::string path =
        Source("Module1.bas", {"' Dim ReDim DoEvents x q varable", "Sub Main ()", "End Sub"});
    ScriptedHost host;
    host.AnswerSpelling({SpellAction::Ignore, ""}, "varable");
    testing::SpruceFile(path, host);
    EXPECT_EQ(Offered(host), std::vector<std::string>{"varable"});
}

TEST_F(SpellRunTest, CancelStopsCheckingForTheRestOfTheRun) {
    const std::string first = Source(
        "First.bas", {"' a mispeled comment", "' another varable", "Sub Main ()", "End Sub"});
    const std::string second = Source("Second.bas", {"' recieved", "Sub Other ()", "End Sub"});
    ScriptedHost host;
    host.AnswerSpelling({SpellAction::Cancel, ""}, "mispeled");
    host.AnswerMessageBox(MsgAnswer::Yes, "Do You Want To Completely Cancel SpellCheck?");
    const SpruceResult one = testing::SpruceFile(first, host);
    const SpruceResult two = testing::SpruceFile(second, host);
    EXPECT_EQ(one.outcome, FileOutcome::Spruced);
    EXPECT_EQ(two.outcome, FileOutcome::Spruced);
    EXPECT_EQ(Offered(host), std::vector<std::string>{"mispeled"});
    EXPECT_EQ(two.output, "' recieved\r\nSub Other ()\r\nEnd Sub\r\n");
}

} // namespace
} // namespace sprucer
