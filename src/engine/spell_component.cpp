/*
 * Splits Windows-1252 text into words, stops at each one that neither the dictionary nor the
 * accepted words know, and puts the user's correction back into the text. SetText loads a text;
 * Check or Continue then scans to the next unknown word, and a Check made while stopped there asks
 * the host what to do with it. Position, stop flag and current word carry the state between these
 * calls, so their order matters. Words are converted to the dictionary's encoding before a lookup,
 * and suggestions are converted back. Accepted words outlast a single text, and added ones are
 * also appended to a custom dictionary file.
 */
#include "engine/spell_component.h"

#include "support/filename.h"
#include "support/global.h"
#include "support/host.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef SPRUCER_HAVE_HUNSPELL
#include <hunspell.hxx>
#endif

namespace sprucer {

namespace {

// Windows-1252 bytes 0x80..0x9F as Unicode code points (0 where the byte is unassigned).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Letters of Windows-1252 beyond ASCII: the accented Latin letters and the few in 0x80..0x9F.
bool IsHighLetter(unsigned char c) {
    // These bytes are picked out singly because their neighbours are punctuation or signs; from
    // 0xC0 up only the multiplication sign 0xD7 and the division sign 0xF7 are not letters.
    switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
        return true;
    default:
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

bool IsWordByte(unsigned char c) {
    return IsAsciiLetter(c) || IsDigit(c) || IsHighLetter(c);
}

// Decides for the ignore-capitals switch. 0xDF and above are lower case, and so are 0x83, 0x9A,
// 0x9C and 0x9E; the letters 0xAA, 0xB5 and 0xBA do not count as capitals either.
bool IsUpperLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsLetter(unsigned char c) {
    return IsAsciiLetter(c) || IsHighLetter(c);
}

// Handles code points up to 0xFFFF, which is enough because the largest one in the table is
// 0x2122. Example: 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Outside 0x80..0x9F a Windows-1252 byte equals its code point, so only that range goes through
// the table. On false, out holds just the part converted so far and must not be used. Words cut by
// fnSplitSpellWords hold no unassigned byte, but a custom dictionary line may.
bool Cp1252ToUtf8(const std::string& in, std::string& out) {
    out.clear();
    for (unsigned char c : in) {
        char32_t cp = c;
        if (c >= 0x80 && c < 0xA0) {
            cp = kCp1252High[c - 0x80];
            if (cp == 0) {
                return false;
            }
        }
        AppendUtf8(out, cp);
    }
    return true;
}

// Suggestions come back in the dictionary's encoding; one that has no Windows-1252 form
// cannot be put into the source and is dropped.
bool Utf8ToCp1252(const std::string& in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size();) {
        const auto c = static_cast<unsigned char>(in[i]);
        char32_t cp = 0;
        std::size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else {
            // Four-byte sequences end here too: no Windows-1252 character lies that high. A stray
            // continuation byte is refused the same way.
            return false;
        }
        // A sequence cut off by the end of the string must be caught before its continuation bytes
        // are read.
        if (i + len > in.size()) {
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 starts with 3, then (3 << 6) \| 0x29
            // gives 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += len;
        // Code points 0x80..0x9F are control characters in Unicode, so they do not pass straight
        // through; they are looked up in the table, not found, and refused. Zero is taken here, so
        // it cannot match an unassigned table entry.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
            if (kCp1252High[k] == cp) {
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as
// not a file.
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Custom dictionaries are read in binary mode, so a CR LF file leaves a CR at the end of each
// line; left there, it would become part of the word. A blank line comes back empty.
std::string TrimLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                             line.back() == '\t')) {
        line.pop_back();
    }
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
        ++start;
    }
    return line.substr(start);
}

// Keeps the text and the scan position between calls. While stopped_ is true, current_ is the
// unknown word and text_ holds it at wordOffset_; pos_ stays within text_, as Scan's substr would
// throw beyond the end.
class HunspellComponent final : public SpellComponent {
public:
    HunspellComponent(const std::vector<std::string>& dirs, std::string defaultCustom)
        : defaultCustom_(std::move(defaultCustom)) {
        // Runs after the members' default values are set, so what Load stores in available_, utf8_
        // and problem_ stays.
        Load(dirs);
    }

    bool IsAvailable() const override { return available_; }
    std::string Problem() const override { return problem_; }

    void SetIgnoreNumbers(bool on) override { ignoreNumbers_ = on; }
    void SetIgnoreCaps(bool on) override { ignoreCaps_ = on; }

    const std::string& CustomDictionary() const override { return custom_; }
    // Takes one word per line. A file that cannot be opened yields no words, but its path is kept
    // and AddWord will append to it. Words accepted from an earlier dictionary stay accepted.
    void SetCustomDictionary(const std::string& path) override {
        custom_ = path;
        if (path.empty()) {
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            line = TrimLine(line);
            if (!line.empty()) {
                Accept(line);
            }
        }
    }

    // Forgets the stop of the previous text but not the accepted or ignored words, so an "ignore
    // all" holds for later texts of this component.
    void SetText(const std::string& text) override {
        text_ = text;
        pos_ = 0;
        stopped_ = false;
        current_.clear();
    }
    const std::string& Text() const override { return text_; }

    // Does one of two things: with no word pending it searches for the next unknown one, and with
    // one pending it asks the host about it. After the answer it does not search on;
    // SPELL_NOTHING_YET tells the caller to call Continue.
    int Check() override {
        if (!stopped_) {
            return Scan();
        }
        SpellRequest request;
        request.word = current_;
        request.suggestions = Suggest(current_);
        request.contextLines = context_.contextLines;
        request.title = context_.title;
        request.fileName = context_.fileName;
        request.lineNumber = context_.lineNumber;
        const SpellAnswer answer = CurrentHost().CorrectSpelling(request);
        stopped_ = false;
        // By default the scan resumes behind the word, which covers every answer that leaves the
        // text alone. It is set before the switch, so Cancel leaves a consistent position as well.
        pos_ = wordOffset_ + current_.size();
        switch (answer.action) {
        case SpellAction::Change:
            // A line break would push the rest of a comment or literal onto a line of its
            // own, which no longer compiles; such a replacement keeps the word.
            if (answer.replacement.find_first_of("\r\n") == std::string::npos) {
                // The position follows the new length, so the replacement itself is not checked
                // again. Example: in "a teh cat" the word is at 2 with length 3; replaced by
                // "their", it leaves pos_ at 7, the blank before "cat".
                text_.replace(wordOffset_, current_.size(), answer.replacement);
                pos_ = wordOffset_ + answer.replacement.size();
            }
            return SPELL_NOTHING_YET;
        case SpellAction::Ignore:
            return SPELL_NOTHING_YET;
        case SpellAction::IgnoreAll:
            // Matched byte for byte later, so ignoring "Foo" does not cover "foo".
            ignoreAll_.insert(current_);
            return SPELL_NOTHING_YET;
        case SpellAction::Add:
            AddWord(current_);
            return SPELL_NOTHING_YET;
        case SpellAction::Cancel:
            return SPELL_CANCEL;
        }
        return SPELL_NOTHING_YET;
    }

    // Passes over a pending word without asking, which is how a caller skips a word it accepts by
    // its own rules. Without the step past the word, Scan would stop at it again.
    int Continue() override {
        if (stopped_) {
            pos_ = wordOffset_ + current_.size();
            stopped_ = false;
        }
        return Scan();
    }

    const std::string& CurrentWord() const override { return current_; }

    void SetDialogContext(const SpellDialogContext& context) override { context_ = context; }

private:
    // The first directory holding both the .aff and the .dic file wins; a pair is not put together
    // from two directories. When none has both, hunspell_ stays null and problem_ lists the places
    // searched.
    void Load(const std::vector<std::string>& dirs) {
#ifdef SPRUCER_HAVE_HUNSPELL
        for (const std::string& dir : dirs) {
            const std::string base = dir + "/" + SPELL_MAIN_DICTIONARY;
            if (IsRegularFile(base + ".aff") && IsRegularFile(base + ".dic")) {
                hunspell_ =
                    std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
                // Decides whether words need converting; with any other encoding name, bytes go to
                // and from the dictionary unchanged.
                utf8_ = hunspell_->get_dict_encoding() == "UTF-8";
                available_ = true;
                return;
            }
        }
        problem_ =
            std::string("The spelling dictionary ") + SPELL_MAIN_DICTIONARY + " was not found in:";
        for (const std::string& dir : dirs) {
            problem_ += "\r\n" + dir;
        }
#else
        (void)dirs;
        problem_ = "This copy of Sprucer was built without a spell checker.";
#endif
    }

    // Moves to the next word from pos_ that none of the dictionaries knows.
    int Scan() {
        // The rest of the text is split afresh on each call, since a correction may have shifted
        // everything behind it. Offsets are therefore relative to pos_: with pos_ at 5, a word at
        // offset 1 starts at 6 in text_.
        for (const SpellWord& w : fnSplitSpellWords(text_.substr(pos_))) {
            std::string word = text_.substr(pos_ + w.offset, w.length);
            if (Known(word)) {
                continue;
            }
            wordOffset_ = pos_ + w.offset;
            current_ = std::move(word);
            stopped_ = true;
            return SPELL_STOP_UNKNOWN;
        }
        // Leaves the position at the end, so a further scan of the same text finds nothing and
        // finishes again.
        pos_ = text_.size();
        current_.clear();
        return SPELL_FINISHED;
    }

    // The cheap tests come first and the dictionary last. With both switches on, "x86" passes for
    // its digits and "NASA" for its capitals; digits do not spoil the capitals test, so "MP3"
    // passes with either switch.
    bool Known(const std::string& word) const {
        bool hasLetter = false;
        bool hasDigit = false;
        bool allUpper = true;
        for (unsigned char c : word) {
            if (IsDigit(c)) {
                hasDigit = true;
            }
            if (IsLetter(c)) {
                hasLetter = true;
                if (!IsUpperLetter(c)) {
                    allUpper = false;
                }
            }
        }
        // Must come before the capitals test, because allUpper is still true for a word without
        // letters.
        if (!hasLetter) {
            return true; // a number is not a word
        }
        if (ignoreNumbers_ && hasDigit) {
            return true;
        }
        if (ignoreCaps_ && allUpper) {
            return true;
        }
        if (ignoreAll_.count(word) != 0) {
            return true;
        }
#ifdef SPRUCER_HAVE_HUNSPELL
        // Without a dictionary every word counts as known, so a scan runs to the end instead of
        // stopping at each word.
        if (!hunspell_) {
            return true;
        }
        std::string dictWord;
        if (!ToDictionary(word, dictWord)) {
            return true; // cannot be checked: not offered
        }
        return hunspell_->spell(dictWord);
#else
        return true;
#endif
    }

    // Gives an empty list when there is no dictionary or the word cannot be converted; the user is
    // still asked, only without proposals.
    std::vector<std::string> Suggest(const std::string& word) const {
        std::vector<std::string> result;
#ifdef SPRUCER_HAVE_HUNSPELL
        std::string dictWord;
        if (!hunspell_ || !ToDictionary(word, dictWord)) {
            return result;
        }
        for (const std::string& s : hunspell_->suggest(dictWord)) {
            std::string back;
            if (!utf8_) {
                result.push_back(s);
            } else if (Utf8ToCp1252(s, back)) {
                result.push_back(back);
            }
        }
#else
        (void)word;
#endif
        return result;
    }

    bool ToDictionary(const std::string& word, std::string& out) const {
        if (!utf8_) {
            out = word;
            return true;
        }
        return Cp1252ToUtf8(word, out);
    }

    // Makes a word known in memory only. Adding it to the loaded dictionary lets that dictionary
    // use it as its own; a word that cannot be converted, or has no dictionary to go to, is
    // matched literally through ignoreAll_ instead.
    void Accept(const std::string& word) {
#ifdef SPRUCER_HAVE_HUNSPELL
        std::string dictWord;
        if (hunspell_ && ToDictionary(word, dictWord)) {
            hunspell_->add(dictWord);
            return;
        }
#endif
        ignoreAll_.insert(word);
    }

    void AddWord(const std::string& word) {
        // Comes before any file work, so the word is accepted even when it cannot be saved.
        Accept(word);
        if (custom_.empty()) {
            if (defaultCustom_.empty()) {
                return; // nowhere to keep it: known for this run only
            }
            std::error_code ec;
            const std::filesystem::path dir = std::filesystem::path(defaultCustom_).parent_path();
            if (!dir.empty()) {
                // A failure is not reported here; the file then cannot be opened for writing and
                // the message below tells of it.
                std::filesystem::create_directories(dir, ec);
            }
            // From now on CustomDictionary() returns this path, which the spell bridge copies into
            // the options when they name none.
            custom_ = defaultCustom_;
        }
        // A file whose last line has no line end would run together with the new word: "foo" and
        // "bar" would become "foobar". An empty or absent file needs no break, and the inner block
        // closes the reader before the file is opened for appending.
        bool needsBreak = false;
        {
            std::ifstream in(custom_, std::ios::binary | std::ios::ate);
            if (in && in.tellg() > 0) {
                in.seekg(-1, std::ios::end);
                char last = 0;
                in.get(last);
                needsBreak = last != '\n' && last != '\r';
            }
        }
        std::ofstream out(custom_, std::ios::binary | std::ios::app);
        if (needsBreak) {
            out << '\n';
        }
        out << word << '\n';
        // Buffered output may fail only when it is written, so it is flushed before the stream's
        // state is tested.
        out.flush();
        if (!out) {
            CurrentHost().MessageBox("The word " + word +
                                         " could not be added to the custom dictionary\r\n" +
                                         custom_ + "\r\nIt is accepted for this run only.",
                                     MsgButtons::Ok, MsgIcon::Exclamation, "Custom Dictionary");
        }
    }

#ifdef SPRUCER_HAVE_HUNSPELL
    std::unique_ptr<Hunspell> hunspell_;
#endif
    std::string defaultCustom_;
    bool available_ = false;
    // True when the loaded dictionary uses UTF-8; text_ and current_ stay in Windows-1252 either
    // way.
    bool utf8_ = false;
    std::string problem_;
    bool ignoreNumbers_ = false;
    bool ignoreCaps_ = false;
    // File that AddWord appends to; empty until one is set or the first added word brings in
    // defaultCustom_.
    std::string custom_;
    // Holds the "ignore all" words together with accepted words that could not go into the
    // dictionary.
    std::set<std::string> ignoreAll_;
    std::string text_;
    std::size_t pos_ = 0;
    bool stopped_ = false;
    std::size_t wordOffset_ = 0;
    std::string current_;
    SpellDialogContext context_;
};

std::string ProgramDirectory() {
    if (!gsAppPath.empty()) {
        // Drops the last character, so gsAppPath is expected to end in a separator;
        // ListDictionaryDirs and Load add their own.
        return gsAppPath.substr(0, gsAppPath.size() - 1);
    }
    std::error_code ec;
    // On Linux this link names the running executable. Where it cannot be read the result is
    // empty, and the caller leaves the program directory out.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return exe.parent_path().string();
}

} // namespace

// Returns byte offsets and lengths in text order. Digits count as word bytes, so "x86" stays
// whole, and an apostrophe joins only between two word bytes: "it's ok" gives {0, 4} and {5, 2},
// while the closing quote of "dogs'" is left out.
std::vector<SpellWord> fnSplitSpellWords(const std::string& text) {
    std::vector<SpellWord> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsWordByte(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size()) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (IsWordByte(c)) {
                ++i;
            } else if (c == '\'' && i + 1 < text.size() &&
                       IsWordByte(static_cast<unsigned char>(text[i + 1]))) {
                i += 2; // "don't": the apostrophe belongs to the word
            } else {
                break;
            }
        }
        words.push_back({start, i - start});
    }
    return words;
}

// The order is the search order of Load, so a dictionary beside the program is preferred to the
// system's.
std::vector<std::string> ListDictionaryDirs() {
    std::vector<std::string> dirs;
    const std::string programDir = ProgramDirectory();
    if (!programDir.empty()) {
        dirs.push_back(programDir);
    }
    dirs.emplace_back("/usr/share/hunspell");
    dirs.emplace_back("/usr/share/myspell");
    dirs.emplace_back("/usr/share/myspell/dicts");
    return dirs;
}

std::unique_ptr<SpellComponent> fnMakeSpellComponent(const std::vector<std::string>& dictionaryDirs,
                                                     const std::string& defaultCustom) {
    return std::make_unique<HunspellComponent>(dictionaryDirs, defaultCustom);
}

// The name is appended without a separator, so the directory has to bring its own. An empty result
// means there is no place to keep words, and AddWord then accepts them in memory only.
std::string fsDefaultCustomDictionary() {
    const std::string dir = fsGetWinDir(true);
    return dir.empty() ? std::string() : dir + SPELL_CUSTOM_DICTIONARY_NAME;
}

} // namespace sprucer
