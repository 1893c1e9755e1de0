/*
 * Tests the spell component directly, without the bridge: first the splitting of text into words,
 * then the checking of those words against the dictionary. A caller sets a text, calls Check(),
 * and at a stop either calls Continue() to pass the word or Check() again to open the correction
 * dialog, which the scripted host answers. A positive result means the end of the text; stops,
 * cancelling and the wait after a dialog are told apart by their codes. The dialog can change the
 * text, the list of accepted words or the custom dictionary file, and the tests look at each of
 * these.
 */
#include "engine/spell_component.h"

#include "common/scripted_host.h"
#include "common/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprucer {
namespace {

using testing::InstalledScriptedHost;
using testing::TempDir;

// Cuts the words out of the original text by offset and length, so a wrong position shows up just
// as a wrong split does.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (const SpellWord& w : fnSplitSpellWords(text)) {
        words.push_back(text.substr(w.offset, w.length));
    }
    return words;
}

TEST(SpellWords, SplitsAtEverythingButLettersDigitsAndInnerApostrophes) {
    // An apostrophe counts only between letters: don't stays whole, while 'quoted' loses both
    // marks. Digits belong to a word, so Win32 is one, but an underscore separates, so a_b gives a
    // and b. Text made up of apostrophes and spaces gives no words at all.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"' don't stop", {"don't", "stop"}}, // the comment mark is no part of a word
        {"'rem 'quoted' text", {"rem", "quoted", "text"}},
        {"x--y, z.", {"x", "y", "z"}},
        {"Win32 a_b", {"Win32", "a", "b"}},
        {"\"quoted\"", {"quoted"}},
        {"caf\xE9 \x8Aum", {"caf\xE9", "\x8Aum"}}, // Windows-1252 letters
        {"'' '", {}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Words(text), expected);
    }
}

class SpellComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        component_ = fnMakeSpellComponent(ListDictionaryDirs());
        // A fatal failure in SetUp() keeps the test body from running, so a missing dictionary is
        // reported with its reason and not as a series of wrong stops.
        ASSERT_TRUE(component_->IsAvailable()) << component_->Problem();
    }

    // The words the component stops at when every stop is continued past.
    std::vector<std::string> Stops(const std::string& text) {
        std::vector<std::string> stops;
        component_->SetText(text);
        // Results of zero or less count as stops and a positive one ends the loop. As only
        // Continue() follows a stop, the dialog never opens here and the text stays as it was.
        for (int r = component_->Check(); r <= 0; r = component_->Continue()) {
            stops.push_back(component_->CurrentWord());
        }
        return stops;
    }

    TempDir dir_;
    InstalledScriptedHost host_;
    std::unique_ptr<SpellComponent> component_;
};

TEST_F(SpellComponentTest, StopsAtEachUnknownWordThenFinishes) {
    EXPECT_EQ(Stops("' This is a mispeled comment with a varable"),
              (std::vector<std::string>{"mispeled", "varable"}));
    EXPECT_EQ(Stops("' All words here are fine."), std::vector<std::string>{});
    // Plain numbers pass although IgnoreNumbers has not been set; that switch matters for words
    // mixed with digits, such as abc123x.
    EXPECT_EQ(Stops("' 42 and 3000 are numbers"), std::vector<std::string>{});
    EXPECT_GT(component_->Check(), 0);
}

TEST_F(SpellComponentTest, IgnoreCapsAndIgnoreNumbers) {
    const std::string text = "' NASAX sent abc123x";
    EXPECT_EQ(Stops(text), (std::vector<std::string>{"NASAX", "abc123x"}));
    component_->SetIgnoreCaps(true);
    EXPECT_EQ(Stops(text), (std::vector<std::string>{"abc123x"}));
    component_->SetIgnoreNumbers(true);
    EXPECT_EQ(Stops(text), std::vector<std::string>{});
    // Turning one switch off leaves the other on: NASAX is a stop again, while abc123x is still
    // passed.
    component_->SetIgnoreCaps(false);
    EXPECT_EQ(Stops(text), (std::vector<std::string>{"NASAX"}));
}

TEST_F(SpellComponentTest, DialogAnswersChangeTheText) {
    host_.AnswerSpelling({SpellAction::Change, "misspelled"}, "mispeled");
    component_->SetText("' a mispeled word");
    // The first Check() only finds the word. The second, made while stopped there, runs the dialog
    // and applies its answer, and Continue() then looks for the next word.
    ASSERT_EQ(component_->Check(), SPELL_STOP_UNKNOWN);
    EXPECT_EQ(component_->Check(), SPELL_NOTHING_YET); // the dialog ran
    EXPECT_GT(component_->Continue(), 0);
    EXPECT_EQ(component_->Text(), "' a misspelled word");
    ASSERT_EQ(host_.SpellRequests().size(), 1u);
    const std::vector<std::string>& suggestions = host_.SpellRequests()[0].suggestions;
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "misspelled"), suggestions.end());
}

TEST_F(SpellComponentTest, IgnoreAllAcceptsTheWordFromThenOn) {
    host_.AnswerSpelling({SpellAction::IgnoreAll, ""}, "teh");
    // The word occurs twice but one answer is queued: the second teh has to pass without a dialog.
    // The later Stops() call shows that the acceptance also outlasts a new text.
    component_->SetText("teh cat and teh dog");
    ASSERT_EQ(component_->Check(), SPELL_STOP_UNKNOWN);
    EXPECT_EQ(component_->Check(), SPELL_NOTHING_YET);
    EXPECT_GT(component_->Continue(), 0);
    EXPECT_EQ(Stops("teh again"), std::vector<std::string>{});
    EXPECT_EQ(host_.SpellRequests().size(), 1u);
}

TEST_F(SpellComponentTest, CancelIsReported) {
    host_.AnswerSpelling({SpellAction::Cancel, ""});
    component_->SetText("recieve");
    ASSERT_EQ(component_->Check(), SPELL_STOP_UNKNOWN);
    // Cancelling has a code of its own, so the caller can tell it from an answered dialog, which
    // gives SPELL_NOTHING_YET.
    EXPECT_EQ(component_->Check(), SPELL_CANCEL);
    EXPECT_EQ(component_->Text(), "recieve");
}

TEST_F(SpellComponentTest, ReplacementWithALineBreakKeepsTheWord) {
    // Accepting this would break the comment in two, and the second line, "ceive it", would no
    // longer be a comment. The component drops the replacement but still reports the dialog as
    // done, so checking goes on.
    host_.AnswerSpelling({SpellAction::Change, "re\r\nceive"});
    component_->SetText("' recieve it");
    ASSERT_EQ(component_->Check(), SPELL_STOP_UNKNOWN);
    EXPECT_EQ(component_->Check(), SPELL_NOTHING_YET);
    EXPECT_GT(component_->Continue(), 0);
    EXPECT_EQ(component_->Text(), "' recieve it");
}

TEST_F(SpellComponentTest, CustomDictionaryIsAWordListAndAddAppendsToIt) {
    // The list mixes both kinds of line ending and has none after its last word, so reading must
    // cope with all three cases.
    const std::string custom = dir_.Write("SPRUC.VTD", "Sprucerish\r\ncaf\xE9\nlastword");
    component_->SetCustomDictionary(custom);
    EXPECT_EQ(component_->CustomDictionary(), custom);
    EXPECT_EQ(Stops("Sprucerish caf\xE9 lastword Frobnicatorz"),
              (std::vector<std::string>{"Frobnicatorz"}));

    host_.AnswerSpelling({SpellAction::Add, ""}, "Frobnicatorz");
    component_->SetText("Frobnicatorz");
    ASSERT_EQ(component_->Check(), SPELL_STOP_UNKNOWN);
    EXPECT_EQ(component_->Check(), SPELL_NOTHING_YET);
    // A line break is added before the new word, as it would otherwise join the last one to
    // lastwordFrobnicatorz. The bytes already in the file, with their mixed line endings, stay as
    // they were.
    EXPECT_EQ(TempDir::Read(custom), "Sprucerish\r\ncaf\xE9\nlastword\nFrobnicatorz\n");
    EXPECT_EQ(Stops("Frobnicatorz"), std::vector<std::string>{});

    // A second component has no memory of the first one's answers, so it can know the word only
    // from the file.
    auto fresh = fnMakeSpellComponent(ListDictionaryDirs());
    fresh->SetCustomDictionary(custom); // the next run knows it too
    fresh->SetText("Frobnicatorz");
    EXPECT_GT(fresh->Check(), 0);
}

TEST_F(SpellComponentTest, AddWithoutCustomDictionaryStartsTheDefaultOne) {
    const std::string fallback = dir_.File("profile/SPRUC.VTD");
    auto component = fnMakeSpellComponent(ListDictionaryDirs(), fallback);
    host_.AnswerSpelling({SpellAction::Add, ""}, "Frobnicatorz");
    component->SetText("Frobnicatorz");
    ASSERT_EQ(component->Check(), SPELL_STOP_UNKNOWN);
    EXPECT_EQ(component->Check(), SPELL_NOTHING_YET);
    // Nothing exists at this path beforehand. Adding the word creates the file and also makes it
    // the component's current custom dictionary.
    EXPECT_EQ(component->CustomDictionary(), fallback);
    EXPECT_EQ(TempDir::Read(fallback), "Frobnicatorz\n");
}

TEST_F(SpellComponentTest, DialogGetsTheContextGiven) {
    SpellDialogContext context{
        "Spell Checking: A.bas - Main", {"a", "b", "c", "d", "e"}, "/x/A.bas", 7};
    component_->SetDialogContext(context);
    host_.AnswerSpelling({SpellAction::Ignore, ""});
    component_->SetText("varable");
    ASSERT_EQ(component_->Check(), SPELL_STOP_UNKNOWN);
    // Opens the dialog; only the request it leaves on the host matters here, so the result is not
    // looked at.
    component_->Check();
    ASSERT_EQ(host_.SpellRequests().size(), 1u);
    const SpellRequest& request = host_.SpellRequests()[0];
    EXPECT_EQ(request.word, "varable");
    EXPECT_EQ(request.title, context.title);
    EXPECT_EQ(request.contextLines, context.contextLines);
    EXPECT_EQ(request.fileName, "/x/A.bas");
    EXPECT_EQ(request.lineNumber, 7);
}

// Does without the fixture, whose SetUp() demands a component that is available.
TEST(SpellComponentWithoutDictionary, IsNotAvailableAndSaysWhereItLooked) {
    auto component = fnMakeSpellComponent({"/nonexistent/dicts"});
    EXPECT_FALSE(component->IsAvailable());
    EXPECT_NE(component->Problem().find("/nonexistent/dicts"), std::string::npos);
    component->SetText("qwzxv");
    // With no dictionary even a nonsense word is no stop: the check reports the end at once, so a
    // caller's loop finishes without changing the text.
    EXPECT_GT(component->Check(), 0);
    EXPECT_EQ(component->Text(), "qwzxv");
}

} // namespace
} // namespace sprucer
