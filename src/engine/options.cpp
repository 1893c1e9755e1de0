/*
 * Keeps the live Options record and converts its values between typed fields, option texts and
 * profile keys. One table ties the names of each option to an accessor for its field, and the type
 * of pointer that accessor returns selects the conversion. Values set by hand are parsed strictly
 * and refused with a message, while the profile reader takes what it can and lets loading go on.
 * Saving writes the whole record as it stands, so the profile has to be loaded before a single
 * option is changed and saved, or the other keys are overwritten with whatever the record holds.
 */
#include "engine/options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

#include "support/host.h"
#include "support/ini_file.h"
#include "support/log.h"
#include "support/profile.h"
#include "support/status.h"

namespace sprucer {

// Shared by the functions below, which read and change it without any locking.
OptionsRecord Options;

namespace {

using FieldRef =
    std::variant<bool*, std::int16_t*, float*, std::string*, std::vector<std::string>*>;

// The accessor takes the record as an argument, so the same row serves both the live Options and
// the separate record of defaults in sbGetINIInfo. The pointer it returns is valid only as long as
// that record lives.
struct OptionEntry {
    OptionInfo info;
    FieldRef (*field)(OptionsRecord&);
};

// The address of the member selects the FieldRef alternative, so a member of a type the variant
// does not list fails to compile. The type argument is not checked against the member: it only
// goes into OptionInfo, where TypeWord uses it for messages, so the two must be kept in step by
// hand.
#define SPRUCER_OPT(group, section, key, type, read, member)                                       \
    OptionEntry {                                                                                  \
        OptionInfo{group, section, key, OptionType::type, read},                                   \
            [](OptionsRecord& record) -> FieldRef { return &record.member; }                       \
    }

// One row per stored field, in the order the profile is written (and, within a group, read).
const std::vector<OptionEntry>& Entries() {
    // Built on the first call and unchanged afterwards. EntryOf finds a row by its position, so
    // OptionTable must list the options in exactly this order. The section is the name used in the
    // profile and can differ from the group, as in "Comment Blocks" for CommentBlocks. Version is
    // the row with false for reading: it is written to the profile but not loaded from it.
    static const std::vector<OptionEntry> entries = {
        SPRUCER_OPT("Program", "Program", "Version", String, false, Program.Version),
        SPRUCER_OPT("Program", "Program", "User", String, true, Program.User),
        SPRUCER_OPT("Program", "Program", "Company", String, true, Program.Company),
        SPRUCER_OPT("Program", "Program", "VBLevel", Logical, true, Program.VBLevel),
        SPRUCER_OPT("Program", "Program", "DebugMenu", Logical, true, Program.DebugMenu),
        SPRUCER_OPT("Program", "Program", "WindowState", Integer, true, Program.WindowState),
        SPRUCER_OPT("Program", "Program", "TabWidth", Integer, true, Program.TabWidth),
        SPRUCER_OPT("Program", "Program", "Left", Single, true, Program.Left),
        SPRUCER_OPT("Program", "Program", "Top", Single, true, Program.Top),
        SPRUCER_OPT("Program", "Program", "Width", Single, true, Program.Width),
        SPRUCER_OPT("Program", "Program", "Height", Single, true, Program.Height),

        SPRUCER_OPT("View", "View", "Toolbar", Logical, true, View.Toolbar),
        SPRUCER_OPT("View", "View", "ToolTips", Logical, true, View.ToolTips),
        SPRUCER_OPT("View", "View", "StatusBar", Logical, true, View.StatusBar),
        SPRUCER_OPT("View", "View", "MRU1", String, true, View.MRU[0]),
        SPRUCER_OPT("View", "View", "MRU2", String, true, View.MRU[1]),
        SPRUCER_OPT("View", "View", "MRU3", String, true, View.MRU[2]),
        SPRUCER_OPT("View", "View", "MRU4", String, true, View.MRU[3]),

        SPRUCER_OPT("General", "General", "OptionExplicit", Logical, true, General.OptionExplicit),
        SPRUCER_OPT("General", "General", "AlignAs", Logical, true, General.AlignAs),
        SPRUCER_OPT("General", "General", "AlignAsColumn", Integer, true, General.AlignAsColumn),
        SPRUCER_OPT("General", "General", "NextVariable", Logical, true, General.NextVariable),
        SPRUCER_OPT("General", "General", "SplitDeclarations", Logical, true,
                    General.SplitDeclarations),
        SPRUCER_OPT("General", "General", "SplitConsts", Logical, true, General.SplitConsts),
        SPRUCER_OPT("General", "General", "SplitIfs", Logical, true, General.SplitIfs),
        SPRUCER_OPT("General", "General", "SplitLabels", Logical, true, General.SplitLabels),
        SPRUCER_OPT("General", "General", "SplitMultiLines", Logical, true,
                    General.SplitMultiLines),
        SPRUCER_OPT("General", "General", "Continuations", Integer, true, General.Continuations),
        SPRUCER_OPT("General", "General", "InsertContinuations", Logical, true,
                    General.InsertContinuations),
        SPRUCER_OPT("General", "General", "ContinuationColumn", Integer, true,
                    General.ContinuationColumn),
        SPRUCER_OPT("General", "General", "KillNumericLabels", Logical, true,
                    General.KillNumericLabels),
        SPRUCER_OPT("General", "General", "InsertLogging", Logical, true, General.InsertLogging),

        SPRUCER_OPT("Files", "Files", "SaveInBackup", Logical, true, Files.SaveInBackup),
        SPRUCER_OPT("Files", "Files", "Backup", Integer, true, Files.Backup),
        SPRUCER_OPT("Files", "Files", "BackupDirectory", String, true, Files.BackupDirectory),
        SPRUCER_OPT("Files", "Files", "Overwrite", Integer, true, Files.Overwrite),
        SPRUCER_OPT("Files", "Files", "LogOverwrite", Integer, true, Files.LogOverwrite),
        SPRUCER_OPT("Files", "Files", "PrettyPrinter", String, true, Files.PrettyPrinter),
        SPRUCER_OPT("Files", "Files", "CodeExt", WordList, true, Files.CodeExt),
        SPRUCER_OPT("Files", "Files", "FormExt", WordList, true, Files.FormExt),
        SPRUCER_OPT("Files", "Files", "ProjectExt", WordList, true, Files.ProjectExt),

        SPRUCER_OPT("Indentation", "Indentation", "AsIs", Logical, true, Indentation.AsIs),
        SPRUCER_OPT("Indentation", "Indentation", "CodeLine", Integer, true, Indentation.CodeLine),
        SPRUCER_OPT("Indentation", "Indentation", "Declarations", Logical, true,
                    Indentation.Declarations),
        SPRUCER_OPT("Indentation", "Indentation", "BaseLines", Logical, true,
                    Indentation.BaseLines),
        SPRUCER_OPT("Indentation", "Indentation", "CaseStructure", Integer, true,
                    Indentation.CaseStructure),
        SPRUCER_OPT("Indentation", "Indentation", "IfStructure", Integer, true,
                    Indentation.IfStructure),
        SPRUCER_OPT("Indentation", "Indentation", "IndentAmount", Integer, true,
                    Indentation.IndentAmount),

        SPRUCER_OPT("Spell", "Spell", "Enabled", Logical, true, Spell.Enabled),
        SPRUCER_OPT("Spell", "Spell", "Comments", Logical, true, Spell.Comments),
        SPRUCER_OPT("Spell", "Spell", "FormLiterals", Logical, true, Spell.FormLiterals),
        SPRUCER_OPT("Spell", "Spell", "CodeLiterals", Logical, true, Spell.CodeLiterals),
        SPRUCER_OPT("Spell", "Spell", "IgnoreCaps", Logical, true, Spell.IgnoreCaps),
        SPRUCER_OPT("Spell", "Spell", "IgnoreNumbers", Logical, true, Spell.IgnoreNumbers),
        SPRUCER_OPT("Spell", "Spell", "IgnoreVBWords", Logical, true, Spell.IgnoreVBWords),
        SPRUCER_OPT("Spell", "Spell", "Dictionary", Integer, true, Spell.Dictionary),
        SPRUCER_OPT("Spell", "Spell", "CustomDictionary", String, true, Spell.CustomDictionary),

        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Where", Integer, true, CommentBlocks.Where),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Overwrite", Logical, true,
                    CommentBlocks.Overwrite),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Module", Logical, true,
                    CommentBlocks.Module),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "ModuleFile", String, true,
                    CommentBlocks.ModuleFile),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "UDP", Logical, true, CommentBlocks.UDP),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "UDPFile", String, true,
                    CommentBlocks.UDPFile),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Event", Logical, true, CommentBlocks.Event),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "EventFile", String, true,
                    CommentBlocks.EventFile),

        SPRUCER_OPT("WhiteSpace", "White Space", "Change", Integer, true, WhiteSpace.Change),
        SPRUCER_OPT("WhiteSpace", "White Space", "BeforeStart", Logical, true,
                    WhiteSpace.BeforeStart),
        SPRUCER_OPT("WhiteSpace", "White Space", "AfterStart", Logical, true,
                    WhiteSpace.AfterStart),
        SPRUCER_OPT("WhiteSpace", "White Space", "BeforeEnd", Logical, true, WhiteSpace.BeforeEnd),
        SPRUCER_OPT("WhiteSpace", "White Space", "AfterEnd", Logical, true, WhiteSpace.AfterEnd),

        SPRUCER_OPT("Comments", "Comments", "StandAlone", Integer, true, Comments.StandAlone),
        SPRUCER_OPT("Comments", "Comments", "StandAloneColumn", Integer, true,
                    Comments.StandAloneColumn),
        SPRUCER_OPT("Comments", "Comments", "InLineColumn", Integer, true, Comments.InLineColumn),
        SPRUCER_OPT("Comments", "Comments", "InLine", Integer, true, Comments.InLine),
        SPRUCER_OPT("Comments", "Comments", "InLineRight", Logical, true, Comments.InLineRight),
        SPRUCER_OPT("Comments", "Comments", "InLineNext", Logical, true, Comments.InLineNext),

        SPRUCER_OPT("Dialect", "Dialect", "Autodetect", Logical, true, Dialect.Autodetect),
        SPRUCER_OPT("Dialect", "Dialect", "Default", String, true, Dialect.Default),

        SPRUCER_OPT("Debug", "Debug", "LogFile", String, true, Debug.LogFile),
        SPRUCER_OPT("Debug", "Debug", "DisableErrorTraps", Logical, true, Debug.DisableErrorTraps),
        SPRUCER_OPT("Debug", "Debug", "EnableFixUpTraps", Logical, true, Debug.EnableFixUpTraps),
        SPRUCER_OPT("Debug", "Debug", "LogEvents", Logical, true, Debug.LogEvents),
        SPRUCER_OPT("Debug", "Debug", "MouseMove", Logical, true, Debug.MouseMove),
        SPRUCER_OPT("Debug", "Debug", "LogIniFile", Logical, true, Debug.LogIniFile),
        SPRUCER_OPT("Debug", "Debug", "LogMiscellaneous", Logical, true, Debug.LogMiscellaneous),
        SPRUCER_OPT("Debug", "Debug", "LogTraceApplication", Logical, true,
                    Debug.LogTraceApplication),
        SPRUCER_OPT("Debug", "Debug", "LogTracePackages", Logical, true, Debug.LogTracePackages),
    };
    return entries;
}

#undef SPRUCER_OPT

// Empty means that no override is set and the standard profile path applies.
std::string gProfileOverride;

} // namespace

// Puts the defaults of OptionsRecord back in memory only; the profile keeps its values until
// sbPutINIInfo runs, and a profile override stays in force.
void sbResetOptions() {
    Options = OptionsRecord{};
}

// This has to remain one static vector that no longer grows once it is returned: fnFindOption
// hands out pointers into it, and EntryOf turns such an address back into a row number.
const std::vector<OptionInfo>& OptionTable() {
    static const std::vector<OptionInfo> table = [] {
        std::vector<OptionInfo> t;
        for (const auto& e : Entries()) {
            t.push_back(e.info);
        }
        return t;
    }();
    return table;
}

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for a negative char, which an accented
        // letter can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The result is a view into the text passed in, so that text must outlive it. Text made up of
// blanks and tabs alone comes back empty.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The option must be an element of OptionTable() itself, not a copy, because the row number is its
// distance from the start of that table. The third element, for example, gives index 2, the row of
// Company.
const OptionEntry& EntryOf(const OptionInfo& option) {
    const auto& table = OptionTable();
    const auto index = static_cast<std::size_t>(&option - table.data());
    return Entries().at(index);
}

const char* TypeWord(OptionType type) {
    // There is no default case, so a compiler that checks switches can point out a type added
    // later without its words here.
    switch (type) {
    case OptionType::Logical:
        return "Yes or No";
    case OptionType::Integer:
        return "a whole number from -32768 to 32767";
    case OptionType::Single:
        return "a number";
    case OptionType::String:
        return "a text on one line";
    case OptionType::WordList:
        return "words separated by blanks";
    }
    return "";
}

std::string FullName(const OptionInfo& option) {
    return std::string(option.group) + "." + option.key;
}

std::string FormatSingle(float value) {
    char buf[64];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // float, with a point in any locale, so 0.1f becomes "0.1". The buffer is longer than any
    // float needs, which is why the error code is not looked at.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool IsWordBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Runs of breaks count as one and breaks at the ends add nothing: "  BAS  CLS " gives BAS and CLS,
// and blank text gives an empty list.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsWordBreak(text[i])) {
            ++i;
        }
        std::size_t j = i;
        while (j < text.size() && !IsWordBreak(text[j])) {
            ++j;
        }
        // After trailing breaks i already stands at the end and j equals it; without this test an
        // empty word would be added.
        if (j > i) {
            words.emplace_back(text.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

// get_if yields a pointer to the pointer held in the variant, hence the double dereference. Words
// are joined by single blanks, the form SplitWords takes apart again.
std::string TextOf(const FieldRef& field) {
    if (auto* b = std::get_if<bool*>(&field)) {
        return **b ? "Yes" : "No";
    }
    if (auto* i = std::get_if<std::int16_t*>(&field)) {
        return std::to_string(**i);
    }
    if (auto* f = std::get_if<float*>(&field)) {
        return FormatSingle(**f);
    }
    if (auto* s = std::get_if<std::string*>(&field)) {
        return **s;
    }
    std::string text;
    for (const auto& word : *std::get<std::vector<std::string>*>(field)) {
        if (!text.empty()) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

// Strict forms for values given by hand; the profile reader is lenient (see ReadNumber).
bool ParseLogical(std::string_view text, bool& value) {
    text = TrimBlanks(text);
    // The value is written only on a match, so a refused text leaves the caller's field as it was.
    // The -1 is the number Visual Basic uses for True.
    for (const char* t : {"Yes", "True", "1", "-1"}) {
        if (EqualsIgnoreCase(text, t)) {
            value = true;
            return true;
        }
    }
    for (const char* f : {"No", "False", "0"}) {
        if (EqualsIgnoreCase(text, f)) {
            value = false;
            return true;
        }
    }
    return false;
}

bool ParseInteger(std::string_view text, std::int16_t& value) {
    text = TrimBlanks(text);
    // from_chars accepts a leading minus but not a plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // Parsing into a wider int lets the range check see values that do not fit the field: "40000"
    // parses but is refused. The end pointer must reach the end of the text, which refuses "12a".
    // On any refusal value stays unchanged.
    int n = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || res.ec != std::errc{} || res.ptr != text.data() + text.size() ||
        n < std::numeric_limits<std::int16_t>::min() ||
        n > std::numeric_limits<std::int16_t>::max()) {
        return false;
    }
    value = static_cast<std::int16_t>(n);
    return true;
}

bool ParseSingle(std::string_view text, float& value) {
    // The copy supplies the terminating zero that strtof needs and a string_view does not promise.
    const std::string s(TrimBlanks(text));
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    // Text left over after the number refuses "1.5x". The finite test refuses "inf" and "nan", and
    // also "1e99", which overflows a float and comes back as infinity.
    if (end != s.c_str() + s.size() || !std::isfinite(f)) {
        return false;
    }
    value = f;
    return true;
}

bool HoldsLineBreak(std::string_view text) {
    // The explicit length of 3 keeps the zero byte in the search set; built from the literal
    // alone, the view would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

// The group may be given by its own name or by its profile section, in any case, so
// "whitespace.change" and "White Space.Change" find the same option. The pointer leads into
// OptionTable(), as EntryOf requires; null means that there was no dot or no such option.
const OptionInfo* fnFindOption(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return nullptr;
    }
    const auto group = name.substr(0, dot);
    const auto key = name.substr(dot + 1);
    for (const auto& option : OptionTable()) {
        if ((EqualsIgnoreCase(group, option.group) || EqualsIgnoreCase(group, option.section)) &&
            EqualsIgnoreCase(key, option.key)) {
            return &option;
        }
    }
    return nullptr;
}

// Reads the live record, so changes not yet saved to the profile show up here.
std::string fsGetOptionText(const OptionInfo& option) {
    return TextOf(EntryOf(option).field(Options));
}

// An empty result means success and any other text is the message to show. On failure the field
// keeps its old value, because each branch stores only what it has accepted.
std::string fsSetOptionText(const OptionInfo& option, std::string_view value) {
    const FieldRef field = EntryOf(option).field(Options);
    bool ok = false;
    // Tested before the type is looked at, so that it covers word lists too; SplitWords would
    // otherwise take a line break for an ordinary separator.
    if (HoldsLineBreak(value)) {
        ok = false;
    } else if (auto* b = std::get_if<bool*>(&field)) {
        ok = ParseLogical(value, **b);
    } else if (auto* i = std::get_if<std::int16_t*>(&field)) {
        ok = ParseInteger(value, **i);
    } else if (auto* f = std::get_if<float*>(&field)) {
        ok = ParseSingle(value, **f);
    } else if (auto* s = std::get_if<std::string*>(&field)) {
        // Blanks around the value are dropped before it is checked and stored, so "4 " becomes
        // "4". The default dialect shares its type with the other texts, so it is told apart by
        // the address of its field.
        const std::string text(TrimBlanks(value));
        // Only a dialect the keyword table knows (or "?", none chosen) may become the default:
        // any other code would stop the first file whose dialect is not detected.
        const bool dialect = *s == &Options.Dialect.Default;
        ok = !dialect || text == "3" || text == "4" || text == "?";
        if (ok) {
            **s = text;
        } else {
            // This refusal has its own message because TypeWord knows only the type and would ask
            // for a text on one line.
            return "invalid value \"" + std::string(value) + "\" for option " + FullName(option) +
                   ": expected 3 or 4";
        }
    } else {
        *std::get<std::vector<std::string>*>(field) = SplitWords(value);
        // A word list cannot be refused at this point; a blank value simply empties it.
        ok = true;
    }
    if (ok) {
        return {};
    }
    return "invalid value \"" + std::string(value) + "\" for option " + FullName(option) +
           ": expected " + TypeWord(option.type);
}

// The first equals sign ends the name, so the value may hold more of them:
// "Files.PrettyPrinter=a=b" stores "a=b". The name is trimmed here, while the value is passed on
// untouched for fsSetOptionText to trim or split.
std::string fsSetOptionAssignment(std::string_view assignment) {
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos) {
        return "invalid option setting \"" + std::string(assignment) +
               "\": expected Group.Key=Value";
    }
    const auto name = TrimBlanks(assignment.substr(0, eq));
    const OptionInfo* option = fnFindOption(name);
    if (option == nullptr) {
        return "unknown option \"" + std::string(name) + "\"";
    }
    return fsSetOptionText(*option, assignment.substr(eq + 1));
}

// ---- the profile ----------------------------------------------------------------------

namespace {

// Passed as the default of a read, so that getting it back shows the key is absent. A profile that
// holds this very word is treated the same way.
constexpr const char* UNKNOWN = "Unknown";
constexpr const char* USER_INFO_SECTION = "MS User Info";
constexpr const char* CUSTOM_DICTIONARY_NAME = "SPRUC.VTD";
constexpr const char* DIAGNOSTIC_LOG_NAME = "DB_SPRUC.LOG";
// sbGetUserInfo reads through the platform with a buffer of this size.
constexpr std::size_t USER_INFO_BUFFER = 256;

// stat follows symbolic links, so a link to a regular file counts as one. A directory, an empty
// path or a path that cannot be examined gives false.
bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The account's full name (the first comma field of the password entry), else the login.
std::string AccountUserName() {
    // The strings of the password entry are stored in this buffer, so whatever is returned has to
    // be copied out of it first, as the std::string results do.
    std::vector<char> buffer(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    // A user without an entry gives a zero result with found left null, so both tests are needed.
    // Any failure here falls through to LOGNAME.
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr) {
        std::string full = found->pw_gecos != nullptr ? found->pw_gecos : "";
        // "Full Name,Room 4" is cut to "Full Name"; without a comma find returns npos and substr
        // keeps the whole field.
        full = std::string(TrimBlanks(full.substr(0, full.find(','))));
        if (!full.empty()) {
            return full;
        }
        if (found->pw_name != nullptr) {
            return found->pw_name;
        }
    }
    const char* login = std::getenv("LOGNAME");
    return login != nullptr ? login : "";
}

// WIN.INI's user, or the account's when WIN.INI names none.
std::string WinIniUserName() {
    std::string user;
    IfbGetString(USER_INFO_SECTION, "DefName", "", user);
    // With an empty default a missing entry and an empty one look alike, and both lead to the
    // account's name.
    return user.empty() ? AccountUserName() : user;
}

// Visual Basic's Val: leading blanks, then sign, digits, fraction and exponent as far as
// they go; 0 when there is no number.
double ValOf(const std::string& text) {
    // Text after the number is ignored: " 12.5 cm" gives 12.5 and "abc" gives 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    // Returns the position after the digits that start at the given place, or that same place when
    // there are none; the exponent test below relies on this.
    const auto digits = [&](std::size_t at) {
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
        }
        return at;
    };
    std::size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    end = digits(end);
    if (end < text.size() && text[end] == '.') {
        end = digits(end + 1);
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) {
            ++exp;
        }
        // An exponent counts only when at least one digit follows it; otherwise end stays in front
        // of the letter, so "7e" and "7e+" both read as 7.
        if (digits(exp) > exp) {
            end = digits(exp);
        }
    }
    // strtod gets only the part scanned above, which keeps out forms it would accept on its own:
    // "0x10" is cut to "0" and "inf" to nothing.
    const std::string number = text.substr(i, end - i);
    char* stop = nullptr;
    const double v = std::strtod(number.c_str(), &stop);
    // A stop that has not moved means no number, as with "-" or "."; an overflow such as "1e999"
    // also becomes 0.
    return stop == number.c_str() || !std::isfinite(v) ? 0.0 : v;
}

bool IsProgramKey(const OptionEntry& entry, std::string_view key) {
    // The views make this a comparison of text; comparing the character pointers themselves would
    // compare addresses.
    return entry.info.readFromProfile && std::string_view(entry.info.section) == "Program" &&
           std::string_view(entry.info.key) == key;
}

// Reads one field with the default of the table; a failing read leaves it as it was.
void ReadField(const OptionEntry& entry, const std::string& file, const std::string& def) {
    const FieldRef field = entry.field(Options);
    const char* section = entry.info.section;
    const char* key = entry.info.key;
    // Each field has its own try block, so one failing read does not keep the remaining options
    // from loading.
    try {
        if (auto* b = std::get_if<bool*>(&field)) {
            **b = IfbGetLogicalPrivate(section, key, def == "Yes" ? VB_TRUE : VB_FALSE, file) !=
                  VB_FALSE;
        } else if (auto* i = std::get_if<std::int16_t*>(&field)) {
            std::string text;
            IfbGetStringPrivate(section, key, def, text, file);
            // nearbyint follows the current rounding mode, by default to the even neighbour at a
            // half: "2.5" gives 2 and "3.5" gives 4. A result outside 16 bits, such as 40000, is
            // dropped and the field keeps its value.
            const double v = std::nearbyint(ValOf(text));
            if (v >= std::numeric_limits<std::int16_t>::min() &&
                v <= std::numeric_limits<std::int16_t>::max()) {
                **i = static_cast<std::int16_t>(v);
            }
        } else if (auto* f = std::get_if<float*>(&field)) {
            std::string text;
            IfbGetStringPrivate(section, key, def, text, file);
            // The range is checked before the cast because converting a double that a float cannot
            // hold is undefined.
            const double v = ValOf(text);
            if (std::fabs(v) <= std::numeric_limits<float>::max()) {
                **f = static_cast<float>(v);
            }
        } else if (auto* str = std::get_if<std::string*>(&field)) {
            IfbGetStringPrivate(section, key, def, **str, file);
        } else {
            // The words are read into a local list first, so a read that throws leaves the old
            // list whole.
            std::vector<std::string> words;
            IfbGetWordsPrivate(section, key, def, words, file);
            auto& list = *std::get<std::vector<std::string>*>(field);
            list.clear();
            // The words are taken from index 1 on; element 0 is passed over and empty words are
            // left out.
            for (std::size_t w = 1; w < words.size(); ++w) {
                if (!words[w].empty()) {
                    list.push_back(words[w]);
                }
            }
        }
    } catch (const std::exception&) {
        // Errors during reading are ignored: the field keeps its value.
    }
}

void CheckCustomDictionary() {
    std::string& dictionary = Options.Spell.CustomDictionary;
    // The marker is still there when the profile names no dictionary. The standard file is then
    // used if it exists, and otherwise the name becomes empty without a message; the box below is
    // for a name that came from the profile.
    if (dictionary == UNKNOWN) {
        const std::string standard = IfbProfilePath(CUSTOM_DICTIONARY_NAME);
        dictionary = FileExists(standard) ? standard : "";
    }
    if (!dictionary.empty() && !FileExists(dictionary)) {
        const std::string crlf = "\r\n";
        CurrentHost().MessageBox("The custom spelling dictionary " + crlf + dictionary + crlf +
                                     "was not found!" + crlf +
                                     "Please specify the custom dictionary with the "
                                     "Options->Spell!" +
                                     crlf + crlf + "Continuing without a custom dictionary.",
                                 MsgButtons::Ok, MsgIcon::Exclamation, "Custom Dictionary");
        // Clearing the name lets the program go on without a dictionary, and a later save writes
        // the empty name to the profile.
        dictionary.clear();
    }
}

// The name and its switch change together: a block file that is gone clears the name and turns the
// block off. An empty name is passed over and leaves the switch alone.
void CheckCommentBlockFile(std::string& file, bool& enabled) {
    if (!file.empty() && !FileExists(file)) {
        file.clear();
        enabled = false;
    }
}

} // namespace

// Worked out anew on each call, so an override takes effect from the next read or write.
std::string fsProfileFile() {
    return gProfileOverride.empty() ? IfbProfilePath(PROFILE_FILE_NAME) : gProfileOverride;
}

// An empty path goes back to the standard profile. Nothing is loaded here, so Options keeps its
// values until sbGetINIInfo runs.
void sbSetProfileFile(const std::string& path) {
    gProfileOverride = path;
}

// The known flag tells whether the profile itself holds a user name, not whether one was found at
// all. User and company fall back separately here, so a company from the profile is kept even when
// the user comes from WIN.INI or the account.
void sbGetUserInfo(bool& known) {
    const TraceScope trace(TraceCategory::App, "sbGetUserInfo");
    Status = 0;
    Reason = 0;
    const std::string file = fsProfileFile();
    std::string value;
    IniGetString(file, "Program", "User", UNKNOWN, value, USER_INFO_BUFFER);
    if (value == UNKNOWN) {
        known = false;
        Options.Program.User = WinIniUserName();
    } else {
        known = true;
        Options.Program.User = value;
    }
    IniGetString(file, "Program", "Company", UNKNOWN, value, USER_INFO_BUFFER);
    if (value == UNKNOWN) {
        IfbGetString(USER_INFO_SECTION, "DefCompany", "", value);
    }
    Options.Program.Company = value;
}

void sbGetINIInfo() {
    const TraceScope trace(TraceCategory::App, "sbGetINIInfo");
    Status = 0;
    Reason = 0;
    const std::string file = fsProfileFile();
    // User and Company are read ahead of the table because they fall back on WIN.INI and the
    // account instead of a fixed default. Here the user decides for both: when it is missing, the
    // company is taken from WIN.INI too.
    try {
        IfbGetStringPrivate("Program", "User", UNKNOWN, Options.Program.User, file);
        IfbGetStringPrivate("Program", "Company", UNKNOWN, Options.Program.Company, file);
        if (Options.Program.User == UNKNOWN) {
            Options.Program.User = WinIniUserName();
            IfbGetString(USER_INFO_SECTION, "DefCompany", "", Options.Program.Company);
        }
    } catch (const std::exception&) {
        // Errors during reading are ignored.
    }

    // A fresh record supplies the defaults, so a key missing from the profile goes back to its
    // default even if Options was changed before. The dictionary gets the marker so that
    // CheckCustomDictionary can tell a missing key from an empty one, and the log path is known
    // only at run time.
    OptionsRecord defaults;
    defaults.Spell.CustomDictionary = UNKNOWN;
    defaults.Debug.LogFile = IfbProfilePath(DIAGNOSTIC_LOG_NAME);
    for (const auto& entry : Entries()) {
        // User and Company must be skipped: reading them again would replace the fallback names
        // found above with the defaults of the table.
        if (!entry.info.readFromProfile || IsProgramKey(entry, "User") ||
            IsProgramKey(entry, "Company")) {
            continue;
        }
        ReadField(entry, file, TextOf(entry.field(defaults)));
    }

    // These checks need the loaded names and switches, so they come after the loop; run earlier,
    // their corrections would be overwritten by the values read.
    CheckCustomDictionary();
    CheckCommentBlockFile(Options.CommentBlocks.ModuleFile, Options.CommentBlocks.Module);
    CheckCommentBlockFile(Options.CommentBlocks.UDPFile, Options.CommentBlocks.UDP);
    CheckCommentBlockFile(Options.CommentBlocks.EventFile, Options.CommentBlocks.Event);
}

void sbPutINIInfo() {
    const TraceScope trace(TraceCategory::App, "sbPutINIInfo");
    Status = 0;
    Reason = 0;
    // One replacement of the file for all keys: a save costs one write and one sync.
    std::vector<IniEntry> entries;
    for (const auto& entry : Entries()) {
        const FieldRef field = entry.field(Options);
        std::string value;
        if (auto* b = std::get_if<bool*>(&field)) {
            value = **b ? "Yes" : "No";
        } else if (auto* words = std::get_if<std::vector<std::string>*>(&field)) {
            // Lists are saved in the form IfbWordsText gives them, not in the blank-joined form
            // TextOf uses for option texts and read defaults.
            value = IfbWordsText(**words);
        } else {
            value = TextOf(field);
        }
        entries.push_back({entry.info.section, entry.info.key, std::move(value)});
    }
    IfbWriteEntriesPrivate(entries, fsProfileFile());
}

bool fblnValidProject(const std::string& fileName) {
    const TraceScope trace(TraceCategory::App, "fblnValidProject");
    // The extension comes from the name part only: directories often hold dots here.
    const auto slash = fileName.find_last_of("/\\");
    // Both slash and backslash end the directory part, so "C:\old.dir\App.vbp" leaves "App.vbp"
    // and the dot in the directory plays no part.
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // The extension starts at the first dot of the name, so "App.vbp" gives "vbp"; a name without
    // a dot is no project.
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string ext(TrimBlanks(std::string_view(name).substr(dot + 1)));
    for (char& c : ext) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const auto& projectExt : Options.Files.ProjectExt) {
        // The comparison is exact and ext has just been raised to upper case, so an entry of
        // ProjectExt must be in upper case to match.
        if (ext == projectExt) {
            // Status is cleared only on a match; a false result leaves it as it was.
            Status = 0;
            return true;
        }
    }
    return false;
}

} // namespace sprucer
