// The spell-checking component: receives a text (bytes, normally Windows-1252), walks it word
// by word against a main and a custom dictionary, stops at each word it does not know and,
// when asked, runs the host's correction dialog; afterwards Text() holds the corrected text.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sprucer {

// Result codes of Check() and Continue().
inline constexpr int SPELL_NOTHING_YET = 0;   // nothing to report yet: ask to continue
inline constexpr int SPELL_STOP_UNKNOWN = -1; // stopped at a word not in the dictionaries
inline constexpr int SPELL_STOP_OTHER = -2;   // stopped at a word for another reason
inline constexpr int SPELL_CANCEL = -3;       // the user asked to cancel
inline constexpr int SPELL_BUSY = -4;         // busy: let the system run, then continue
inline constexpr int SPELL_FINISHED = 1;      // any positive value: the text is done

// The main dictionary's name and the custom dictionary's default file name.
inline constexpr const char* SPELL_MAIN_DICTIONARY = "en_US";
inline constexpr const char* SPELL_CUSTOM_DICTIONARY_NAME = "SPRUC.VTD";

// What the correction dialog is shown besides the word: set by the caller before Check().
struct SpellDialogContext {
    std::string title;
    std::vector<std::string> contextLines; // empty outside a file's run
    std::string fileName;
    long lineNumber = 0;
};

class SpellComponent {
public:
    virtual ~SpellComponent() = default;

    // False when no main dictionary could be loaded; Check() then finishes at once.
    virtual bool IsAvailable() const = 0;
    // Why the component is not available (names the places searched); empty otherwise.
    virtual std::string Problem() const = 0;

    virtual void SetIgnoreNumbers(bool on) = 0; // skip words holding a digit
    virtual void SetIgnoreCaps(bool on) = 0;    // skip words written all in capitals

    // The custom dictionary: a plain word list, one word a line. "" = none. Setting a path
    // loads its words; words added in the dialog are appended to it.
    virtual const std::string& CustomDictionary() const = 0;
    virtual void SetCustomDictionary(const std::string& path) = 0;

    virtual void SetText(const std::string& text) = 0; // also starts again at its first word
    virtual const std::string& Text() const = 0;

    // Stopped at a word: shows the correction dialog for it and applies the answer (0, or -3
    // for Cancel). Otherwise: looks for the next unknown word (-1, or positive at the end).
    virtual int Check() = 0;
    // Goes on after the current word: -1 at the next unknown word, positive at the end.
    virtual int Continue() = 0;
    // The word the last result code is about.
    virtual const std::string& CurrentWord() const = 0;

    // The mode settings the engine sets before a check and before the dialog; this
    // component has one way of checking, so they only need to be accepted.
    virtual void SetCheckModes(int /*mode*/, bool /*flag*/) {}
    virtual void SetDialogMode(int /*mode*/) {}

    virtual void SetDialogContext(const SpellDialogContext& context) = 0;
};

// The component on Hunspell. The main dictionary (en_US.aff/.dic) is looked up in each of
// dictionaryDirs in order; ListDictionaryDirs() gives the standard list. A word added while
// no custom dictionary is set starts the word list defaultCustom (when not empty), which
// then becomes the custom dictionary.
std::unique_ptr<SpellComponent> fnMakeSpellComponent(const std::vector<std::string>& dictionaryDirs,
                                                     const std::string& defaultCustom = {});

// The program directory first, then the system's hunspell directories.
std::vector<std::string> ListDictionaryDirs();
// SPRUC.VTD in the profile directory ("" when there is none).
std::string fsDefaultCustomDictionary();

// The words of text as the component sees them: runs of letters and digits, with
// apostrophes inside a word kept. Offsets are byte offsets into text.
struct SpellWord {
    std::size_t offset = 0;
    std::size_t length = 0;
};
std::vector<SpellWord> fnSplitSpellWords(const std::string& text);

} // namespace sprucer
