// BabInit and the keyword tables: the file table read from BASICLAN.KEY, the table of the
// current dialect selected from it, and the binary-search look-up.
#include "language/keywords.h"

#include "language/analysis_state.h"
#include "language/basiclan.h"
#include "language/keyword_lookup.h"
#include "support/global.h"
#include "support/host.h"
#include "support/log.h"
#include "support/process_info.h"
#include "support/status.h"
#include "support/stb_string.h"
#include "support/vb_error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace sprucer {

namespace bab {

void RaiseNotInitialized(const char* procedure) {
    RaisePackageError(procedure, STATUS_NOT_INITIALIZED);
}

// The frame is built whole and handed over in a single LobWrite call, so the markers and the text
// between them travel as one message.
void LogFramed(std::string_view text) {
    std::string message = "=====>";
    message += CRLF;
    message += text;
    message += CRLF;
    message += "<=====";
    LobWrite(message);
}

// Folds only a to z and leaves other bytes, accented letters included, as they are, whatever the
// locale. The masks built in BuildKeyWordSlots follow the same ASCII rule, so stored keywords and
// looked-up words agree.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

} // namespace bab

namespace {

using bab::CRLF;

// The keyword is a single NUL byte rather than an empty string. As element 0 of the file table it
// sorts below "ABS" but above "", so the ascending test in LoadKeyWordFile accepts an ordinary
// first record and refuses an empty keyword without a special case.
BabKeyWord Sentinel() {
    BabKeyWord sentinel;
    sentinel.KeyWord = std::string(1, '\0');
    return sentinel;
}

// Reads the keyword file the way Basic's sequential Input statement reads fields: separated
// by commas or line ends, optionally quoted, blanks around unquoted fields dropped.
class FieldReader {
public:
    explicit FieldReader(const std::string& data) : data_(data) {}

    // Skips blank lines between entries; true when nothing but them is left. A Ctrl-Z ends
    // the file, as it does for files written by DOS editors.
    bool AtEnd() {
        // Commas are not skipped: a line that starts with one begins an entry whose first field is
        // empty.
        while (pos_ < data_.size() && IsSpaceOrLineEnd(data_[pos_])) {
            ++pos_;
        }
        return pos_ >= data_.size() || data_[pos_] == '\x1a';
    }

    // False when the file ended before the field (input past end of file).
    bool Read(std::string& field) {
        field.clear();
        // Line ends are not skipped here. Inside an entry an empty line therefore gives an empty
        // field, and an entry with too few fields on its line takes the rest from the next line.
        while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) {
            ++pos_;
        }
        // Ctrl-Z counts as the end only where a field would start; in the middle of a field it is
        // an ordinary character.
        if (pos_ >= data_.size() || data_[pos_] == '\x1a') {
            return false;
        }
        // Between quotes, commas, line ends and outer blanks are kept: "a,b" x, gives a,b. A
        // doubled quote is no escape, and a quote left open takes everything up to the end of the
        // data.
        if (data_[pos_] == '"') {
            ++pos_;
            while (pos_ < data_.size() && data_[pos_] != '"') {
                field += data_[pos_++];
            }
            // Whatever follows the closing quote up to the delimiter is not part of the field.
            while (pos_ < data_.size() && !IsDelimiter(data_[pos_])) {
                ++pos_;
            }
        } else {
            while (pos_ < data_.size() && !IsDelimiter(data_[pos_])) {
                field += data_[pos_++];
            }
            while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) {
                field.pop_back();
            }
        }
        // Exactly one delimiter is consumed, so A,,B gives an empty middle field. CR LF counts as
        // one; if the LF stayed behind, the next Read would return an empty field for it.
        if (pos_ < data_.size()) {
            const char d = data_[pos_++];
            if (d == '\r' && pos_ < data_.size() && data_[pos_] == '\n') {
                ++pos_;
            }
        }
        return true;
    }

private:
    static bool IsDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }
    static bool IsSpaceOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // A reference, not a copy: the string must outlive the reader and stay unchanged while it is
    // in use.
    const std::string& data_;
    std::size_t pos_ = 0;
};

// stat follows symbolic links, so a link to a regular file passes, while a directory or a device
// does not.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The whole file, or the run-time error number of the failed step.
int ReadWholeFile(const std::string& path, std::string& data) {
    // Emptied first, because the caller tries again with the same string and a failed attempt may
    // have left part of the file in it.
    data.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return VbErrorFromErrno(errno, path);
    }
    std::array<char, 8192> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) {
        data.append(buffer.data(), got);
    }
    // A count of 0 from fread means either end of file or failure, and ferror tells them apart.
    // The error is taken before fclose, which may change errno; EIO stands in when errno says
    // nothing.
    const int err = std::ferror(f) != 0 ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(f);
    return err != 0 ? VbErrorFromErrno(err, path) : 0;
}

// In the order of the characters in the flags field: LoadKeyWordFile uses the position of a bad
// character as the index here, so the two must change together, along with kFlagPositions.
const char* const kFlagErrorKinds[] = {"Class-code",
                                       "Indent-flag",
                                       "Outdent-flag",
                                       "ClassOverride-flag",
                                       "KeepLeadingComments-flag",
                                       "ScanForVerb-flag"};
constexpr std::size_t kFlagPositions = 6;

bool IsClassCode(char c) {
    static constexpr std::string_view codes = "-CEMDBOPVX";
    return codes.find(c) != std::string_view::npos;
}

// A dash is accepted like N: only Y turns a flag on when the entry is filled in.
bool IsYesNo(char c) {
    return c == '-' || c == 'N' || c == 'Y';
}

// n is the record's number counted from 1. It is shown in the message and also passed on as the
// reason of the raised error.
[[noreturn]] void InvalidEntry(const std::string& path, std::string_view kind, std::int16_t n,
                               const std::string& keyWord) {
    std::string text = "BabInit";
    text += CRLF;
    text += path;
    text += CRLF;
    text += CRLF;
    text += "Invalid ";
    text += kind;
    text += CRLF;
    text += CRLF;
    text += "Record=" + StrNum(n) + " KeyWord=|" + keyWord + "|";
    CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Stop, bab::S().messageTitle);
    bab::LogFramed(text);
    RaisePackageError("BabInit", STATUS_BAD_DATA, n);
}

// Shows a read error; true when the step is to be tried again (the disk was not ready).
bool ReadError(const std::string& path, int number) {
    std::string text = "BabInit -- I/O Error";
    text += CRLF;
    text += CRLF;
    text += "The following error occurred processing " + path + ".";
    text += CRLF;
    text += CRLF;
    text += VbErrorText(number);
    CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, bab::S().messageTitle);
    bab::LogFramed(text);
    // Only this error number leads back to the caller; for others RaisePackageError leaves the
    // function by raising.
    if (number == VBERR_DISK_NOT_READY) {
        return true;
    }
    RaisePackageError("BabInit", STATUS_KEYFILE_IO);
}

void LoadKeyWordFile(const std::string& path) {
    bab::State& s = bab::S();
    // Tested before opening, so that a missing file gets its own status instead of the general I/O
    // one.
    if (!IsRegularFile(path)) {
        std::string text = "BabInit";
        text += CRLF;
        text += CRLF;
        text += "File not found:";
        text += CRLF;
        text += path;
        CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Stop, s.messageTitle);
        bab::LogFramed(text);
        RaisePackageError("BabInit", STATUS_KEYFILE_MISSING);
    }
    std::string data;
    for (;;) {
        const int err = ReadWholeFile(path, data);
        if (err == 0) {
            break;
        }
        if (!ReadError(path, err)) {
            return;
        }
    }

    // The whole file is in memory by now, so parsing meets no disk errors, only data that ends too
    // early.
    FieldReader reader(data);
    std::int16_t n = 0;
    std::array<std::string, 3> fields;
    while (!reader.AtEnd()) {
        // An entry is three fields: keyword, dialect codes, flags. When the data ends between
        // them, ReadError raises, so half an entry is never stored.
        for (std::string& field : fields) {
            while (!reader.Read(field)) {
                if (!ReadError(path, VBERR_INPUT_PAST_END)) {
                    return;
                }
            }
        }
        // Checked before the increment, since a record number past 32767 does not fit the 16-bit
        // index.
        if (n == INT16_MAX) {
            InvalidEntry(path, "File sequence", n, bab::Upper(fields[0]));
        }
        ++n;
        // The table starts with elements 0 to 700. Record 701 finds 701 elements and grows it to
        // 752, so the next growth comes at record 752.
        if (static_cast<std::size_t>(n) >= s.mFileKeyWords.size()) {
            s.mFileKeyWords.resize(static_cast<std::size_t>(n) + KEYWORD_TABLE_STEP + 1);
        }
        BabKeyWord entry;
        entry.KeyWord = bab::Upper(fields[0]);
        // Strictly ascending after upper-casing, so "Dim" following "DIM" is refused as a
        // duplicate. The hash index depends on this: it inserts keywords without looking for equal
        // ones.
        if (!(entry.KeyWord > s.mFileKeyWords[static_cast<std::size_t>(n) - 1].KeyWord)) {
            InvalidEntry(path, "File sequence", n, entry.KeyWord);
        }
        if (fields[1].empty()) {
            InvalidEntry(path, "Dialect", n, entry.KeyWord);
        }
        entry.Dialect = fields[1];
        // The padding makes trailing flags optional and keeps the six positions readable: "VY"
        // becomes "VY------", class V with indent on and the rest off. Characters after the sixth
        // are ignored.
        std::string flags = bab::Upper(fields[2]) + "------";
        for (std::size_t p = 0; p < kFlagPositions; ++p) {
            const char c = flags[p];
            if (p == 0 ? !IsClassCode(c) : !IsYesNo(c)) {
                InvalidEntry(path, kFlagErrorKinds[p], n, entry.KeyWord);
            }
        }
        entry.Class = flags[0];
        entry.Indent = flags[1] == 'Y';
        entry.Outdent = flags[2] == 'Y';
        entry.ClassOverride = flags[3] == 'Y';
        entry.KeepLeadingComments = flags[4] == 'Y';
        entry.ScanForVerb = flags[5] == 'Y';
        s.mFileKeyWords[static_cast<std::size_t>(n)] = std::move(entry);
    }
    // Drops the spare elements, leaving the sentinel and the n entries.
    s.mFileKeyWords.resize(static_cast<std::size_t>(n) + 1);
    s.mnFileKeyWords = n;
}

// Runs parallel to mKeyWords, so the index a look-up returns also finds the role and flags, with
// no further string comparison. Keywords outside kNamed keep the default role.
void BuildKeyWordTraits(bab::State& s) {
    using bab::KeyWordRole;
    struct Named {
        std::string_view word;
        KeyWordRole role;
    };
    static constexpr Named kNamed[] = {
        {"BEGIN", KeyWordRole::Begin},       {"BEGINPROPERTY", KeyWordRole::BeginProperty},
        {"CONST", KeyWordRole::Const},       {"DECLARE", KeyWordRole::Declare},
        {"DIM", KeyWordRole::Dim},           {"END", KeyWordRole::End},
        {"ENDPROPERTY", KeyWordRole::EndProperty}, {"FUNCTION", KeyWordRole::Function},
        {"GLOBAL", KeyWordRole::Global},     {"GOSUB", KeyWordRole::GoSub},
        {"GOTO", KeyWordRole::GoTo},         {"IF", KeyWordRole::If},
        {"ON", KeyWordRole::On},             {"PRIVATE", KeyWordRole::Private},
        {"PROPERTY", KeyWordRole::Property}, {"PUBLIC", KeyWordRole::Public},
        {"REDIM", KeyWordRole::ReDim},       {"RESUME", KeyWordRole::Resume},
        {"STATIC", KeyWordRole::Static},     {"SUB", KeyWordRole::Sub},
        {"TYPE", KeyWordRole::Type},         {"VERSION", KeyWordRole::Version},
    };
    s.keyWordTraits.assign(static_cast<std::size_t>(s.mnKeyWords) + 1, bab::KeyWordTraits{});
    for (std::int16_t i = 1; i <= s.mnKeyWords; ++i) {
        const BabKeyWord& entry = s.mKeyWords[static_cast<std::size_t>(i)];
        bab::KeyWordTraits& traits = s.keyWordTraits[static_cast<std::size_t>(i)];
        for (const Named& named : kNamed) {
            if (entry.KeyWord == named.word) {
                traits.role = named.role;
            }
        }
        traits.verb = entry.Class == KEYWORD_CLASS_VERB;
        traits.classOverride = entry.ClassOverride;
        traits.scanForVerb = entry.ScanForVerb;
        traits.indent = entry.Indent;
        traits.outdent = entry.Outdent;
        traits.keepLeadingComments = entry.KeepLeadingComments;
    }
}

// Builds the open-addressing table FindKeyWord probes. Slots hold offsets into keyWordText rather
// than pointers, because that string may move as it grows.
void BuildKeyWordSlots(bab::State& s) {
    s.keyWordSlots.clear();
    s.keyWordText.clear();
    s.keyWordMaxLength = 0;
    std::size_t size = 16;
    unsigned shift = 32 - 4;
    // size and shift change together so that size stays 2 to the power 32 - shift, the range
    // FirstSlot can give. With 600 keywords the loop stops at 4096 slots and shift 20; at most a
    // quarter of the first slots are then taken, which keeps probes short.
    while (size < static_cast<std::size_t>(s.mnKeyWords) * 4) {
        size *= 2;
        --shift;
    }
    s.keyWordSlotShift = shift;
    // Probes run on past the last first slot instead of wrapping round: a run of taken
    // slots is no longer than the keywords are many, so the slots after the first ones
    // always end it with an empty one.
    s.keyWordSlots.assign(size + static_cast<std::size_t>(s.mnKeyWords) + 1,
                          bab::State::KeyWordSlot{});
    for (std::int16_t i = 1; i <= s.mnKeyWords; ++i) {
        const std::string& kw = s.mKeyWords[static_cast<std::size_t>(i)].KeyWord;
        // HashWord reads the first character, so an empty keyword must not reach it.
        if (kw.empty()) {
            continue;
        }
        s.keyWordMaxLength = std::max(s.keyWordMaxLength, kw.size());
        const std::uint32_t hash = bab::HashWord(kw);
        std::size_t slot = bab::FirstSlot(hash, shift);
        // Index 0 marks a free slot, which is also what ends a probe in FindKeyWord; real entries
        // count from 1.
        while (s.keyWordSlots[slot].index != 0) {
            ++slot;
        }
        s.keyWordSlots[slot] = {hash, static_cast<std::uint32_t>(s.keyWordText.size()),
                                static_cast<std::uint32_t>(kw.size()), i};
        // Text and mask each fill whole steps of eight. DIM takes 16 bytes: its three letters and
        // five zeros, then three mask bytes and five zeros. FindKeyWord relies on this to find the
        // mask PaddedSize bytes after the text.
        const std::size_t padding = bab::PaddedSize(kw.size()) - kw.size();
        s.keyWordText += kw;
        s.keyWordText.append(padding, '\0');
        // Letters get a mask that clears bit 5, turning d (0x64) into D (0x44). Other characters
        // need all their bits: under the letter mask the $ of a keyword (0x24) would become 0x04
        // and never match.
        for (const char c : kw) {
            s.keyWordText += (c >= 'A' && c <= 'Z') ? static_cast<char>(bab::kCaseFold)
                                                    : static_cast<char>(0xFF);
        }
        s.keyWordText.append(padding, '\0');
    }
}

// The program directory as start-up found it, or the executable's own when start-up has
// not run (tools and tests that use the analysis alone).
std::string DefaultKeyFilePath() {
    // gsAppPath is joined to the file name as it is, so it must already end with a slash.
    const std::string dir =
        gsAppPath.empty() ? WithTrailingSlash(ExecutableDirectory()) : gsAppPath;
    return dir + KEYWORD_FILE_NAME;
}

} // namespace

void BabInit() {
    BabInit(std::string());
}

void BabInit(const std::string& keyFilePath) {
    TraceScope trace(TraceCategory::Package, "BabInit");
    bab::State& s = bab::S();
    // A second call is not an exception: it only sets the status, and the path it was given is
    // ignored.
    if (s.mbInitialized) {
        Status = STATUS_ALREADY_INITIALIZED;
        return;
    }
    // Set before loading because BuildKeyWordsForDialect below requires it. It stays set if the
    // load fails, so another attempt has to go through BabEnd first.
    s.mbInitialized = true;
    LobWrite(std::string(BAB_VERSION_BANNER) + CRLF + VersionBanner("BASICLAN.BI", "1.0c") + CRLF +
             VersionBanner("STRING.BI", "1.0c"));
    StbInit();
    s.mFileKeyWords.assign(KEYWORD_TABLE_START + 1, BabKeyWord{});
    s.mFileKeyWords[0] = Sentinel();
    s.mnFileKeyWords = 0;
    s.keyFilePath = keyFilePath.empty() ? DefaultKeyFilePath() : keyFilePath;
    try {
        LoadKeyWordFile(s.keyFilePath);
    } catch (...) {
        // A failed load leaves no keywords at all rather than a partial vocabulary.
        s.mFileKeyWords.assign(1, Sentinel());
        s.mnFileKeyWords = 0;
        throw;
    }
    BuildKeyWordsForDialect(DIALECT_VB4);
    if (LogTracePackage) {
        LobWrite("Total KeyWords=" + StrNum(s.mnFileKeyWords));
    }
}

// Resets the whole analysis state, so references to table entries obtained earlier are no longer
// valid. The message title alone survives, and can thus be set before BabInit.
void BabEnd() {
    bab::State& s = bab::S();
    const std::string title = s.messageTitle;
    s = bab::State{};
    s.messageTitle = title;
}

bool BabIsInitialized() {
    return bab::S().mbInitialized;
}

void BabSetMessageTitle(const std::string& title) {
    bab::S().messageTitle = title;
}

void BuildKeyWordsForDialect(const std::string& d) {
    TraceScope trace(TraceCategory::Package, "BuildKeyWordsForDialect");
    bab::RequireInitialized("BuildKeyWordsForDialect");
    bab::State& s = bab::S();
    if (LogTracePackage) {
        LobWrite("wDialect/yDialect=<" + d + "><" + s.mCurrentDialect + ">");
    }
    if (d != DIALECT_VB3 && d != DIALECT_VB4) {
        RaisePackageError("BuildKeyWordsForDialect", STATUS_INVALID_ARGUMENT, 1);
    }
    // Keeps the indexes already handed out valid and makes the call cheap for BabInitFile, which
    // makes it for each file.
    if (d == s.mCurrentDialect) {
        return;
    }
    // Sized for the case that every file entry is selected. Elements past the selected ones stay
    // blank, so users go by mnKeyWords and not by the vector's size.
    s.mKeyWords.assign(static_cast<std::size_t>(s.mnFileKeyWords) + 1, BabKeyWord{});
    s.mKeyWords[0] = Sentinel();
    std::int16_t m = 0;
    for (std::int16_t i = 1; i <= s.mnFileKeyWords; ++i) {
        const BabKeyWord& entry = s.mFileKeyWords[static_cast<std::size_t>(i)];
        // The dialect field is a set of one-character codes: "34" is selected for both "3" and
        // "4". Selection keeps the file order but closes the gaps, so the same word can have
        // different indexes in the two dialects.
        if (entry.Dialect == DIALECT_ALL || entry.Dialect.find(d) != std::string::npos) {
            ++m;
            s.mKeyWords[static_cast<std::size_t>(m)] = entry;
        }
    }
    s.mCurrentDialect = d;
    // Must precede the two builders, which take their bounds from it; the search for LET in turn
    // needs the finished slots.
    s.mnKeyWords = m;
    BuildKeyWordSlots(s);
    BuildKeyWordTraits(s);
    s.mpLet = SearchForKeyWord("LET");
    if (LogTracePackage) {
        LobWrite("CurrentDialect=<" + d + ">" + CRLF + " KeyWords=" + StrNum(m) + CRLF +
                 " pLet=" + StrNum(s.mpLet));
    }
}

void SearchForKeyWord(std::string_view word, std::int16_t& index) {
    index = bab::FindKeyWord(bab::S(), word);
}

// Has no initialization check: before a table is built the longest keyword length is 0, and the
// answer is simply 0. Only the word's own bytes are read, so a view into any buffer will do.
std::int16_t SearchForKeyWord(std::string_view word) {
    return bab::FindKeyWord(bab::S(), word);
}

bool BabIsKeyWord(std::string_view word) {
    TraceScope trace(TraceCategory::Package, "BabIsKeyWord");
    bab::RequireInitialized("BabIsKeyWord");
    const bool result = SearchForKeyWord(word) != 0;
    if (LogTracePackage) {
        LobWrite(" Word=|" + std::string(word) + "|");
        LobWrite(std::string("IsKeyWord=") + (result ? "True" : "False"));
    }
    return result;
}

const std::vector<BabKeyWord>& BabKeyWords() {
    return bab::S().mKeyWords;
}
std::int16_t BabKeyWordCount() {
    return bab::S().mnKeyWords;
}
const std::vector<BabKeyWord>& BabFileKeyWords() {
    return bab::S().mFileKeyWords;
}
std::int16_t BabFileKeyWordCount() {
    return bab::S().mnFileKeyWords;
}
const std::string& BabCurrentDialect() {
    return bab::S().mCurrentDialect;
}
std::int16_t BabLetIndex() {
    return bab::S().mpLet;
}

// The blank entry lives as long as the program, but a reference to a real entry lasts only until
// the next dialect change or BabEnd.
const BabKeyWord& BabKeyWordAt(std::int16_t index) {
    static const BabKeyWord blank = Sentinel();
    const bab::State& s = bab::S();
    if (index <= 0 || index > s.mnKeyWords ||
        static_cast<std::size_t>(index) >= s.mKeyWords.size()) {
        return blank;
    }
    return s.mKeyWords[static_cast<std::size_t>(index)];
}

} // namespace sprucer
