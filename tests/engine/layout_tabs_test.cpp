// Tabs in kept white space, the tab-width question, form-definition lines, spelling of
// literals and comments, the Visual Basic 3.0 line limit and the driver's hook.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/layout.h"
#include "engine/layout_harness_test.h"
#include "engine/spell_bridge.h"
#include "engine/spell_component.h"

namespace sprucer::testing {
namespace {

// Serves the table test and the plain TEST_F tests further down. GetParam has a value only in the
// former, so the others must not call it.
class LayoutTabsTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Builds a setup for one tab width. A positive width expands a lone tab, 0 drops it from the
// indentation and -1 leaves tabs alone, while 99 makes the run ask the host at the first tab.
OptionsSetup Tabs(int width, bool asIs = true) {
    // Both values are captured by copy, because the setup runs after this function has returned.
    return [width, asIs](OptionsRecord& o) {
        o.Program.TabWidth = static_cast<std::int16_t>(width);
        o.Indentation.AsIs = asIs;
    };
}

// Only a single tab standing alone is widened; longer white space gives one blank for each
// character. With width 8 one tab becomes eight blanks, but two tabs become two, and a blank with
// a tab becomes two as well. Width 0 would join "Dim" and "x", so one blank stays between words
// although the indentation goes. Form-definition lines keep the length of their white space, so
// there even a lone tab before Caption becomes one blank and not eight.
const LayoutCase kTabCases[] = {
    {"LoneTabBecomesWidth", {"\tx = 1"}, Tabs(8), {"        x = 1"}},
    {"TwoTabsBecomeTwoBlanks", {"\t\tx = 1"}, Tabs(8), {"  x = 1"}},
    {"MixedWhiteSpaceOneBlankEach", {" \tx =\t 1"}, Tabs(8), {"  x =  1"}},
    {"TabBetweenTokens", {"x =\t1"}, Tabs(3), {"x =   1"}},
    {"WidthZeroRemovesIndentationButKeepsWordsApart",
     {"\tDim\tx As Integer", "\tGoTo\tFin"},
     Tabs(0),
     {"Dim x As Integer", "GoTo Fin"}},
    {"TabsKeptWhenLeft", {"\t\tx =\t1", "\tIf a Then\tb"}, Tabs(-1), {"\t\tx =\t1", "\tIf a Then\tb"}},
    {"ComputedIndentationIsBlanks",
     {"If a Then", "\t\tb =\t1", "End If"},
     Tabs(-1, false),
     {"If a Then", "    b =\t1", "End If"}},
    {"CommentKeptAsReadKeepsTabs",
     {"\t' c", "x = 1"},
     [](OptionsRecord& o) { Tabs(-1, false)(o); o.Comments.StandAlone = 0; },
     {"\t' c", "x = 1"}},
    {"FormLinesKeepWhiteSpaceLength",
     {"VERSION 2.00", "Begin Form Form1", "\tCaption = \"x\"", "   Left  =  10", "End", "Sub Main()", "End Sub"},
     Tabs(8),
     {"VERSION 2.00", "Begin Form Form1", " Caption = \"x\"", "   Left  =  10", "End", "Sub Main()", "End Sub"}},
    {"FormLinesKeepTabsWhenLeft",
     {"VERSION 2.00", "Begin Form Form1", "\tCaption =\t\"x\"", "End"},
     Tabs(-1),
     {"VERSION 2.00", "Begin Form Form1", "\tCaption =\t\"x\"", "End"}},
};

TEST_P(LayoutTabsTest, Writes) { ExpectLayout(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTabsTest, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTabsTest, AsksTabWidthOnceAtTheFirstTab) {
    host.AnswerTabWidth(2);
    const LayoutResult r = RunLayout({"x = 1", "\ty = 2", "\tz = 3"}, Tabs(99));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"x = 1", "  y = 2", "  z = 3"}));
    // The answer replaces 99 in Options, so the third line finds the width 2 there and does not
    // ask again.
    EXPECT_EQ(host.TabWidthQuestions(), 1);
    EXPECT_EQ(Options.Program.TabWidth, 2);
}

TEST_F(LayoutTabsTest, NoQuestionWithoutTabs) {
    // Width 99 is not enough for a question; a tab has to turn up first, and this line is indented
    // with blanks.
    const LayoutResult r = RunLayout({"  x = 1"}, Tabs(99));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"  x = 1"}));
    EXPECT_EQ(host.TabWidthQuestions(), 0);
}

TEST_F(LayoutTabsTest, LineLimitUnderVisualBasic3StopsTheFile) {
    // Eight characters before the run of a's and two behind it make 1030, which is the length of
    // the second piece once "x = 1" has been split off.
    const std::string longCall = "Call F(\"" + std::string(1020, 'a') + "\")";
    const LayoutResult r3 = RunLayout({"x = 1: " + longCall, "y = 2"},
                                      [](OptionsRecord& o) { o.General.SplitMultiLines = true; }, "3");
    EXPECT_EQ(r3.status, REASON_LINE_TOO_LONG);
    // The first piece is already written when the long one fails, so it remains in the output, and
    // "y = 2" is not reached.
    EXPECT_EQ(r3.lines, (std::vector<std::string>{"x = 1"}));
    // The same input passes under version 4, so the limit hangs on the version and not on the
    // text.
    const LayoutResult r4 = RunLayout({"x = 1: " + longCall, "y = 2"},
                                      [](OptionsRecord& o) { o.General.SplitMultiLines = true; }, "4");
    EXPECT_EQ(r4.status, 0);
    EXPECT_EQ(r4.lines, (std::vector<std::string>{"x = 1", longCall, "y = 2"}));
}

TEST_F(LayoutTabsTest, TooLongFormLineFallsBackToTheInputLine) {
    // With the tab, the name, the equals sign and both quotes this comes to 1043 characters.
    // Turning the tab into one blank leaves the length as it is, so the generated line is too long
    // as well.
    const std::string input = "\tCaption = \"" + std::string(1030, 'a') + "\"";
    const LayoutResult r = RunLayout({"VERSION 2.00", "Begin Form Form1", input, "End"}, Tabs(8), "3");
    ASSERT_FALSE(r.log.empty());
    EXPECT_EQ(r.log[0], "The following line was generated and is too long for Visual Basic 3.0");
    ASSERT_FALSE(host.MessageBoxes().empty());
    EXPECT_EQ(host.MessageBoxes()[0].title, "Too Long");
    // The message has to quote the input with its tab still in it, not the generated line, where a
    // blank stands in that place.
    EXPECT_NE(host.MessageBoxes()[0].text.find("The Original line will be left in\r\n\r\n" + input),
              std::string::npos);
}

TEST_F(LayoutTabsTest, HookRunsOnceBeforeTheFirstSplitLine) {
    int calls = 0;
    // The hook emits its line the way the layout does, so "<before>" lands in the output exactly
    // where the hook ran.
    SetLayoutBeforeFirstLine([&calls] {
        ++calls;
        sbDoEmitLine("<before>");
    });
    const LayoutResult r = RunLayout({"a = 1", "If a Then b: c", "d = 1"}, [](OptionsRecord& o) {
        o.General.SplitIfs = true;
        o.General.SplitMultiLines = true;
    });
    // The hook refers to the local counter, so it has to be removed before this test returns; a
    // later run would otherwise call it with a dead reference.
    SetLayoutBeforeFirstLine({});
    EXPECT_EQ(calls, 1);
    // "a = 1" goes out unsplit and does not trigger the hook. The If line gives four lines of
    // output, yet the hook runs only ahead of the first of them.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a = 1", "<before>", "If a Then", "    b", "    c", "End If",
                                                 "d = 1"}));
}

// A spell component that "corrects" by a fixed table of replacements.
class ReplacingSpeller : public SpellComponent {
public:
    explicit ReplacingSpeller(std::vector<std::pair<std::string, std::string>> table) : table_(std::move(table)) {}
    bool IsAvailable() const override { return true; }
    std::string Problem() const override { return {}; }
    void SetIgnoreNumbers(bool) override {}
    void SetIgnoreCaps(bool) override {}
    const std::string& CustomDictionary() const override { return custom_; }
    void SetCustomDictionary(const std::string& path) override { custom_ = path; }
    void SetText(const std::string& text) override {
        text_ = text;
        // Pairs apply in table order, so a later pair also sees text that an earlier one put in.
        for (const auto& [from, to] : table_) {
            // The search goes on behind the inserted text, so a replacement that contains the word
            // it replaces is not changed again.
            for (std::size_t p = text_.find(from); p != std::string::npos; p = text_.find(from, p + to.size())) {
                text_.replace(p, from.size(), to);
            }
        }
    }
    const std::string& Text() const override { return text_; }
    // Finished at once, since SetText has already made the corrections. The caller can take the
    // result from Text without any word being put to the user.
    int Check() override { return SPELL_FINISHED; }
    int Continue() override { return SPELL_FINISHED; }
    const std::string& CurrentWord() const override { return word_; }
    void SetDialogContext(const SpellDialogContext&) override {}

private:
    std::vector<std::pair<std::string, std::string>> table_;
    std::string custom_, text_, word_;
};

TEST_F(LayoutTabsTest, SpellingCorrectsCommentsAndLiteralsButKeepsTheirForm) {
    // The second pair puts a quote inside a literal: "qoute" would become a string that ends right
    // after it starts, followed by stray code. That correction has to be refused, while the first
    // pair is harmless and is taken.
    ReplacingSpeller speller(std::vector<std::pair<std::string, std::string>>{{"teh", "the"}, {"qoute", "\"q"}});
    // The engine gets a plain pointer to a local object, which is why it is set back to nullptr
    // after the run, before speller goes away.
    sbSetSpellComponent(&speller);
    sbSpellResetRun();
    const LayoutResult r = RunLayout(
        {"' teh comment", "x = \"teh\" ' teh", "y = \"qoute\"", "Declare Sub S Lib \"teh\" ()"},
        [](OptionsRecord& o) {
            o.Spell.Enabled = true;
            o.Spell.Comments = true;
            o.Spell.CodeLiterals = true;
        });
    sbSetSpellComponent(nullptr);
    // The Lib name in the Declare line is a literal too, but another spelling would name another
    // library, so it stays and causes no warning.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"' the comment", "x = \"the\" ' the", "y = \"qoute\"",
                                                 "Declare Sub S Lib \"teh\" ()"}));
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_EQ(r.log[0], "WARNING: Spelling correction not taken, it would change the code: \"qoute\" Procedure: <Declarations>");
}

TEST_F(LayoutTabsTest, FormLiteralSpellingKeepsAccessKey) {
    ReplacingSpeller speller(std::vector<std::pair<std::string, std::string>>{{"Opne", "Open"}});
    sbSetSpellComponent(&speller);
    sbSpellResetRun();
    const LayoutResult r = RunLayout(
        {"VERSION 2.00", "Begin Form Form1", "   Caption = \"&Opne\"", "   FontName = \"Opne\"", "End"},
        [](OptionsRecord& o) {
            o.Spell.Enabled = true;
            o.Spell.FormLiterals = true;
        });
    sbSetSpellComponent(nullptr);
    // The & marks the access key and has to stay in front of its letter. FontName holds the same
    // misspelling but names a font, so it is left alone.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"VERSION 2.00", "Begin Form Form1", "   Caption = \"&Open\"",
                                                 "   FontName = \"Opne\"", "End"}));
}

} // namespace
} // namespace sprucer::testing
