/*
 * Drives the spelling bridge through sbSpellCheckIt and sbSpellPrepareFile and checks what becomes
 * of the text, the options and the host. Text goes from the bridge into a spell component, whose
 * result codes decide whether the bridge asks the scripted host for a correction, yields,
 * continues or ends. Some tests use the regular component with its dictionary, others install a
 * ScriptedComponent to dictate the exact sequence of codes. Options, file state and the installed
 * component are global, so the fixture resets them around each test. Answers have to be queued on
 * the host before the check that consumes them.
 */
#include "engine/spell_bridge.h"

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/spell_component.h"
#include "language/basiclan.h"
#include "support/status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace sprucer {
namespace {

using testing::InstalledScriptedHost;
using testing::TempDir;

// A component that answers from a script: each entry is the result of the next Check() or
// Continue() and the word it is about.
class ScriptedComponent : public SpellComponent {
public:
    explicit ScriptedComponent(std::vector<std::pair<int, std::string>> script)
        : script_(script.begin(), script.end()) {}

    bool IsAvailable() const override { return true; }
    std::string Problem() const override { return {}; }
    void SetIgnoreNumbers(bool) override {}
    void SetIgnoreCaps(bool) override {}
    const std::string& CustomDictionary() const override { return custom_; }
    void SetCustomDictionary(const std::string& path) override { custom_ = path; }
    void SetText(const std::string& text) override { text_ = text; }
    const std::string& Text() const override { return text_; }
    int Check() override { return Next("Check"); }
    int Continue() override { return Next("Continue"); }
    const std::string& CurrentWord() const override { return word_; }
    void SetDialogContext(const SpellDialogContext&) override {}

    std::vector<std::string> calls;

private:
    // Check() and Continue() share this one queue, so a script lists results in the order the
    // bridge asks for them, whichever method it uses. The name of the method goes into calls
    // first, which lets a test compare the exact sequence.
    int Next(const char* what) {
        calls.emplace_back(what);
        // Turns an endless loop in the bridge into a test failure: call 101 records the failure
        // and returns SPELL_FINISHED so that the loop can end.
        if (calls.size() > 100) {
            ADD_FAILURE() << "the bridge keeps asking";
            return SPELL_FINISHED;
        }
        // A used-up script reads as finished, so a bridge that asks once too often still returns
        // and the surplus call shows up in calls.
        if (script_.empty()) {
            return SPELL_FINISHED;
        }
        auto [code, word] = script_.front();
        script_.pop_front();
        // The word is set together with its code, because the bridge asks for CurrentWord() after
        // it has seen the result.
        word_ = word;
        return code;
    }

    std::deque<std::pair<int, std::string>> script_;
    std::string custom_;
    std::string text_;
    std::string word_;
};

// The members are built before SetUp() and destroyed after TearDown(), so the scripted host is
// there during both.
class SpellBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        sbResetOptions();
        sbResetFileState();
        sbSpellResetRun();
        // The switches have to be set after sbResetOptions(), which would otherwise undo them.
        // They also give the cancel tests a known true to start from.
        Options.Spell.Enabled = true;
        Options.Spell.Comments = true;
        Options.Spell.CodeLiterals = true;
        Options.Spell.FormLiterals = true;
        if (!BabIsInitialized()) {
            BabInit(std::string(SPRUCER_BIN_DIR) + "/BASICLAN.KEY");
        }
        // Cleared last, so that the test body starts from zero whatever the steps above left in
        // these globals.
        Status = 0;
        Reason = 0;
    }
    void TearDown() override {
        // A component installed by a test is a local of the test body and is already destroyed
        // here. The bridge holds a plain pointer to it, so that pointer is dropped before the
        // other resets run.
        sbSetSpellComponent(nullptr);
        sbSpellResetRun();
        gOutFile.Close();
        sbResetOptions();
        sbResetFileState();
        gFileName.clear();
        gCurFile = 0;
        sbFileSetClear();
    }

    // Gives the words in the order in which the dialog was asked about them, repeats included, so
    // comparisons check order as well as content.
    std::vector<std::string> Offered() const {
        std::vector<std::string> words;
        for (const SpellRequest& r : host_.SpellRequests()) {
            words.push_back(r.word);
        }
        return words;
    }

    // Matches the whole recorded string; a call logged with an argument, such as one followed by a
    // word, needs that argument in the text searched for.
    bool Called(const std::string& call) const {
        const auto& calls = host_.Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    TempDir dir_;
    InstalledScriptedHost host_;
};

TEST_F(SpellBridgeTest, MisspelledWordIsOfferedAndTheCorrectionLands) {
    host_.AnswerSpelling({SpellAction::Change, "misspelled"}, "mispeled");
    std::string text = "' a mispeled comment";
    sbSpellCheckIt(text, "");
    EXPECT_EQ(text, "' a misspelled comment");
    EXPECT_EQ(Offered(), std::vector<std::string>{"mispeled"});
}

TEST_F(SpellBridgeTest, KeywordsAreOfferedOnlyWithoutIgnoreVBWords) {
    const std::string comment = "' Dim ReDim MsgBox DoEvents varable";
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        // Each round gets a host of its own, so requests and answers of the first round do not
        // count in the second.
        InstalledScriptedHost host;
        Options.Spell.IgnoreVBWords = ignore;
        // Dim is in neither list: it is also an ordinary English word, so the dictionary accepts
        // it even when Basic keywords are not ignored.
        const std::vector<std::string> expected =
            ignore ? std::vector<std::string>{"varable"}
                   : std::vector<std::string>{"ReDim", "MsgBox", "DoEvents", "varable"};
        for (const std::string& word : expected) {
            host.AnswerSpelling({SpellAction::Ignore, ""}, word);
        }
        std::string text = comment;
        sbSpellCheckIt(text, "");
        EXPECT_EQ(text, comment);
        std::vector<std::string> offered;
        for (const SpellRequest& r : host.SpellRequests()) {
            offered.push_back(r.word);
        }
        EXPECT_EQ(offered, expected);
    }
}

TEST_F(SpellBridgeTest, OneLetterWordsAreNeverOffered) {
    // Check() yields the stop at x, the first Continue() the stop at Q and the second Continue()
    // the finish, which makes three calls. Two different stop codes are used to show that the
    // length of the word decides, not the kind of stop.
    ScriptedComponent component(
        {{SPELL_STOP_UNKNOWN, "x"}, {SPELL_STOP_OTHER, "Q"}, {SPELL_FINISHED, ""}});
    sbSetSpellComponent(&component);
    std::string text = "' x Q";
    sbSpellCheckIt(text, "");
    // Each stop at a one-letter word is passed by continuing, never by the dialog.
    EXPECT_EQ(component.calls, (std::vector<std::string>{"Check", "Continue", "Continue"}));
    EXPECT_TRUE(host_.SpellRequests().empty());
}

TEST_F(SpellBridgeTest, CancelWithYesStopsAllFurtherChecking) {
    host_.AnswerSpelling({SpellAction::Cancel, ""}, "mispeled");
    host_.AnswerMessageBox(MsgAnswer::Yes, "Do You Want To Completely Cancel SpellCheck?");
    std::string text = "' mispeled and varable";
    sbSpellCheckIt(text, "");
    EXPECT_EQ(text, "' mispeled and varable");
    EXPECT_EQ(Offered(), std::vector<std::string>{"mispeled"}); // the rest is not checked
    // The use of at(0) makes a missing message box fail the test with an exception instead of
    // reading past the end of the list.
    const testing::MessageBoxCall& box = host_.MessageBoxes().at(0);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.title, "Cancel");
    // SetUp() turned these four switches on, so finding them off shows that the Yes answer cleared
    // them.
    EXPECT_FALSE(Options.Spell.Enabled);
    EXPECT_FALSE(Options.Spell.Comments);
    EXPECT_FALSE(Options.Spell.FormLiterals);
    EXPECT_FALSE(Options.Spell.CodeLiterals);
}

TEST_F(SpellBridgeTest, CancelWithNoEndsOnlyThisText) {
    // The first misspelling is corrected before the second is cancelled, so the expected text
    // shows both sides: received is replaced, while mispeled and the unvisited varable stay.
    host_.AnswerSpelling({SpellAction::Change, "received"}, "recieved");
    host_.AnswerSpelling({SpellAction::Cancel, ""}, "mispeled");
    host_.AnswerMessageBox(MsgAnswer::No, "Do You Want To Completely Cancel SpellCheck?");
    std::string text = "' recieved mispeled varable";
    sbSpellCheckIt(text, "");
    EXPECT_EQ(text, "' received mispeled varable"); // corrections made so far are kept
    EXPECT_TRUE(Options.Spell.Enabled);
    EXPECT_TRUE(Options.Spell.Comments);
}

TEST_F(SpellBridgeTest, BusyYieldsAndGoesOn) {
    ScriptedComponent component({{SPELL_BUSY, ""}, {SPELL_BUSY, ""}, {SPELL_FINISHED, ""}});
    sbSetSpellComponent(&component);
    std::string text = "' anything";
    // Only the difference is compared, so yields counted before the check do not matter.
    const int yieldsBefore = host_.Yields();
    sbSpellCheckIt(text, "");
    EXPECT_EQ(component.calls, (std::vector<std::string>{"Check", "Continue", "Continue"}));
    EXPECT_EQ(host_.Yields() - yieldsBefore, 3); // two busy turns and the one at the end
}

TEST_F(SpellBridgeTest, UnknownResultCodeEndsTheCheck) {
    // If the bridge went on after -9, the empty script would answer its Continue() with
    // SPELL_FINISHED and the test would still end, but with a second entry in calls.
    ScriptedComponent component({{-9, ""}});
    sbSetSpellComponent(&component);
    std::string text = "' anything";
    sbSpellCheckIt(text, "");
    EXPECT_EQ(component.calls, std::vector<std::string>{"Check"});
}

TEST_F(SpellBridgeTest, OutsideAFileRunThereIsNoContextAndNoProgressWindow) {
    host_.AnswerSpelling({SpellAction::Ignore, ""}, "varable");
    std::string text = "'Comments: a varable";
    sbSpellCheckIt(text, "Comment Block");
    // No file is being processed, as SetUp() reset the file state; the request therefore carries
    // just the title passed in, with no surrounding lines and line number 0.
    const SpellRequest& request = host_.SpellRequests().at(0);
    EXPECT_EQ(request.title, "Comment Block");
    EXPECT_TRUE(request.contextLines.empty());
    EXPECT_EQ(request.lineNumber, 0);
    EXPECT_FALSE(Called("ProgressHide"));
    EXPECT_FALSE(Called("ProgressShow"));
}

TEST_F(SpellBridgeTest, MissingCustomDictionaryIsReportedOnceAndDropped) {
    Options.Spell.CustomDictionary = dir_.File("missing.vtd");
    host_.AnswerMessageBox(MsgAnswer::Ok, "was not found!");
    sbSpellPrepareFile();
    // Has to be a fatal check, because the next line indexes the list.
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const testing::MessageBoxCall& box = host_.MessageBoxes()[0];
    EXPECT_EQ(box.text, "The custom spelling dictionary \r\n" + dir_.File("missing.vtd") +
                            "\r\nwas not found!\r\nPlease specify the custom dictionary with the "
                            "Options->Spell!\r\n\r\nContinuing without the custom dictionary.");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.title, "Custom Dictionary");
    EXPECT_EQ(Options.Spell.CustomDictionary, "");
    EXPECT_EQ(fnSpellComponent().CustomDictionary(), "");
    // The first call emptied the option, so there is no missing path left to report and the count
    // stays at one.
    sbSpellPrepareFile(); // the next file
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
}

TEST_F(SpellBridgeTest, MissingCustomDictionaryIsReportedEvenWithCheckingOff) {
    // Reporting the missing file does not depend on the Enabled switch: the box appears and the
    // option is emptied all the same.
    Options.Spell.Enabled = false;
    Options.Spell.CustomDictionary = dir_.File("missing.vtd");
    host_.AnswerMessageBox(MsgAnswer::Ok, "was not found!");
    sbSpellPrepareFile();
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(Options.Spell.CustomDictionary, "");
}

TEST_F(SpellBridgeTest, CustomDictionaryAndSwitchesReachTheComponent) {
    const std::string custom = dir_.Write("SPRUC.VTD", "Sprucerish\r\n");
    Options.Spell.CustomDictionary = custom;
    Options.Spell.IgnoreCaps = true;
    Options.Spell.IgnoreNumbers = true;
    // Carries the options over to the component, so it has to run after they are set and before
    // the text is checked.
    sbSpellPrepareFile();
    EXPECT_EQ(fnSpellComponent().CustomDictionary(), custom);
    host_.AnswerSpelling({SpellAction::Ignore, ""}, "varable");
    // Each word but the last is covered by one setting: Sprucerish by the custom list, NASAX by
    // IgnoreCaps, abc123x by IgnoreNumbers. The last one, varable, must still be offered, which
    // proves that checking took place.
    std::string text = "' Sprucerish NASAX abc123x varable";
    sbSpellCheckIt(text, "");
    EXPECT_EQ(Offered(), std::vector<std::string>{"varable"});
}

TEST_F(SpellBridgeTest, WordAddedWithoutCustomDictionaryIsKeptInTheProfileDirectory) {
    const std::string fallback = dir_.File("SPRUC.VTD");
    // The unique_ptr keeps ownership; the bridge is given a plain pointer, so the component has to
    // outlive the check.
    auto component = fnMakeSpellComponent(ListDictionaryDirs(), fallback);
    sbSetSpellComponent(component.get());
    host_.AnswerSpelling({SpellAction::Add, ""}, "Frobnicatorz");
    std::string text = "' Frobnicatorz";
    sbSpellCheckIt(text, "");
    EXPECT_EQ(Options.Spell.CustomDictionary, fallback); // so the next run reads it
    EXPECT_EQ(TempDir::Read(fallback), "Frobnicatorz\n");
    // Compares the last 10 characters, the length of "/SPRUC.VTD", since the directory before them
    // depends on the environment.
    EXPECT_EQ(fsDefaultCustomDictionary().substr(fsDefaultCustomDictionary().size() - 10),
              "/SPRUC.VTD");
}

TEST_F(SpellBridgeTest, WithoutADictionaryTheTextStaysAndThisIsToldOnce) {
    // The temporary directory holds no dictionary, so the component has nothing to check with. The
    // same text is checked twice to show that the second attempt brings no further message.
    auto component = fnMakeSpellComponent({dir_.Path()});
    sbSetSpellComponent(component.get());
    host_.AnswerMessageBox(MsgAnswer::Ok, "was not found in:");
    std::string text = "' qwzxv";
    sbSpellCheckIt(text, "");
    sbSpellCheckIt(text, "");
    EXPECT_EQ(text, "' qwzxv");
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
}

} // namespace
} // namespace sprucer
