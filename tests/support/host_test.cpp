#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common/scripted_host.h"
#include "support/host.h"

namespace sprucer {
namespace {

using testing::ScopedHost;
using testing::ScriptedHost;

TEST(SilentHost, AnswersWithTheDefaultButton) {
    // The defaults below come from the silent host, so a host left installed by another test would
    // spoil the result.
    ASSERT_EQ(InstalledHost(), nullptr);
    Host& host = CurrentHost();
    EXPECT_EQ(host.MessageBox("q", MsgButtons::YesNo, MsgIcon::Question, "t"), MsgAnswer::Yes);
    EXPECT_EQ(host.MessageBox("q", MsgButtons::OkCancel, MsgIcon::Question, "t"), MsgAnswer::Ok);
    EXPECT_EQ(host.MessageBox("q", MsgButtons::RetryCancel, MsgIcon::Stop, "t"), MsgAnswer::Retry);
    CommentBlockRequest block{"caption", "a\r\nb", {}};
    // The silent host accepts the block unchanged, as if the user had pressed OK without editing.
    const CommentBlockAnswer answer = host.EditCommentBlock(block);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.blockText, "a\r\nb");
}

TEST(ScopedHost, InstallsAndRestoresNested) {
    ScriptedHost outer;
    {
        ScopedHost a(outer);
        EXPECT_EQ(&CurrentHost(), &outer);
        {
            ScriptedHost inner;
            // Declared after the host it installs, so it is destroyed first and the host is out of
            // use before it dies.
            ScopedHost b(inner);
            EXPECT_EQ(&CurrentHost(), &inner);
        }
        EXPECT_EQ(&CurrentHost(), &outer);
    }
    EXPECT_EQ(InstalledHost(), nullptr);
}

TEST(ScriptedHost, RecordsCallsInOrder) {
    ScriptedHost host;
    host.StatusLine("Reading");
    host.ProgressShow();
    host.ProgressPercent(40);
    host.Yield();
    host.Hourglass(true);
    // A box with only an OK button needs no scripted answer.
    host.MessageBox("done", MsgButtons::Ok, MsgIcon::Information, "Title");
    // Calls of all kinds share one list, which lets a test check their order across kinds.
    EXPECT_EQ(host.Calls(), (std::vector<std::string>{"StatusLine: Reading", "ProgressShow",
                                                      "ProgressPercent: 40", "Yield",
                                                      "Hourglass: on", "MessageBox: done"}));
    ASSERT_EQ(host.MessageBoxes().size(), 1U);
    EXPECT_EQ(host.MessageBoxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(host.MessageBoxes()[0].title, "Title");
    EXPECT_TRUE(host.ProgressVisible());
    EXPECT_TRUE(host.Busy());
    EXPECT_EQ(host.Yields(), 1);
}

TEST(ScriptedHost, AnswersFromTheScriptByFragment) {
    ScriptedHost host;
    // The first answer is bound to questions containing its fragment; the second has none and fits
    // any question.
    host.AnswerMessageBox(MsgAnswer::No, "Save changes").AnswerMessageBox(MsgAnswer::Cancel);
    // A notice in between does not consume an answer meant for a question.
    host.MessageBox("just a notice", MsgButtons::Ok, MsgIcon::Exclamation, "");
    EXPECT_EQ(host.MessageBox("Save changes to A?", MsgButtons::YesNo, MsgIcon::Question, ""),
              MsgAnswer::No);
    EXPECT_EQ(host.MessageBox("Anything", MsgButtons::YesNoCancel, MsgIcon::Question, ""),
              MsgAnswer::Cancel);
    // Both answers are used up, which also lets the host be destroyed without a failure.
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(host.CountMessageBoxes("Save changes"), 1);
    EXPECT_TRUE(host.SawMessageBox("notice"));
    EXPECT_FALSE(host.SawMessageBox("Delete"));
}

TEST(ScriptedHost, AnswersTheOtherQuestions) {
    ScriptedHost host;
    // Each kind of question has its own answers. The spelling answer is tied to the word "thier",
    // which the request below must carry.
    host.AnswerTabWidth(4)
        .AnswerCommentBlock({true, "edited"})
        .AnswerSpelling({SpellAction::Change, "their"}, "thier");
    EXPECT_EQ(host.AskTabWidth(), 4);
    EXPECT_EQ(host.EditCommentBlock({"Module", "x", {}}).blockText, "edited");
    SpellRequest request;
    request.word = "thier";
    const SpellAnswer answer = host.CorrectSpelling(request);
    EXPECT_EQ(answer.action, SpellAction::Change);
    EXPECT_EQ(answer.replacement, "their");
    EXPECT_EQ(host.TabWidthQuestions(), 1);
    EXPECT_EQ(host.SpellRequests().size(), 1U);
}

// EXPECT_NONFATAL_FAILURE passes only if the block produces exactly one non-fatal failure and its
// text contains the given fragment. The host lives inside the block, so failures from its
// destructor count too.
TEST(ScriptedHost, FailsOnUnexpectedQuestions) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            host.MessageBox("Overwrite the file?", MsgButtons::YesNo, MsgIcon::Question, "");
        },
        "Overwrite the file?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            host.AskTabWidth();
        },
        "tab width");
    // The failure names the word in question, so a broken test shows which one lacked an answer.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            SpellRequest request;
            request.word = "wrod";
            host.CorrectSpelling(request);
        },
        "wrod");
    // The answer for "Delete" does not fit "Rename?" and stays unused. Without AllowUnusedAnswers
    // the destructor would add a second failure, and the macro accepts only one.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            host.AnswerMessageBox(MsgAnswer::Yes, "Delete");
            host.MessageBox("Rename?", MsgButtons::YesNo, MsgIcon::Question, "");
            host.AllowUnusedAnswers();
        },
        "Rename?");
}

// Nothing is asked here. The failure arises when the host is destroyed at the end of the block,
// and it quotes the fragment that never matched.
TEST(ScriptedHost, FailsOnUnusedAnswers) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            host.AnswerMessageBox(MsgAnswer::Yes, "Replace");
        },
        "Replace");
}

} // namespace
} // namespace sprucer
