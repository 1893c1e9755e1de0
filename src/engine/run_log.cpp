#include "engine/run_log.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <vector>
#include <string>

#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/startup.h"
#include "support/host.h"
#include "support/ini_file.h"
#include "support/log.h"
#include "support/status.h"

namespace sprucer {

namespace {

std::string gTemplateDir; // "" = the program directory

std::string FormatNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &parts);
    return std::string(buffer, n);
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The words compared are Basic keywords: ASCII letters in any case, whatever the locale.
bool SameWord(std::string_view a, std::string_view b) {
    return IniEqualNoCase(a, b);
}

struct Word {
    std::size_t begin;
    std::size_t end;
};

// The words of a line outside string literals and comments, in order.
// Filled into one vector that every call reuses: templates are prepared for every procedure.
const std::vector<Word>& CodeWords(std::string_view line) {
    static std::vector<Word> words;
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            i = close == std::string_view::npos ? line.size() : close + 1;
        } else if (c == '\'') {
            break;
        } else if (IsWordChar(c)) {
            const std::size_t begin = i;
            while (i < line.size() && IsWordChar(line[i])) {
                ++i;
            }
            words.push_back({begin, i});
        } else {
            ++i;
        }
    }
    return words;
}

// Templates read during the current file's run, by path: each is read once a file, not
// once a procedure.
std::map<std::string, std::vector<std::string>> gTemplates;

const std::vector<std::string>* ReadTemplate(const std::string& path) {
    const auto known = gTemplates.find(path);
    if (known != gTemplates.end()) {
        return &known->second;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    if (in.bad()) {
        return nullptr;
    }
    return &gTemplates.emplace(path, std::move(lines)).first->second;
}

} // namespace

void sbRunLogHeader(const std::string& path) {
    sbLogWrite(std::string(PRODUCT_TITLE) + " Version: " + gVersion);
    sbLogWrite("Sprucer Log for: " + path);
    sbLogWrite("");
    sbLogWrite("Sprucer Date: " + FormatNow("%x"));
    sbLogWrite("Sprucer Time: " + FormatNow("%X"));
    sbLogWrite("Sprucer User: " + Options.Program.User + " Company: " + Options.Program.Company);
    sbLogWrite("");
    sbLogWrite(RUN_LOG_WARNING);
    sbLogWrite("");
}

void sbRunLogFooter(bool failed) {
    if (failed) {
        sbLogWrite(RUN_LOG_FAILED);
    }
    sbLogWrite("");
    sbLogWrite("Number of Input Lines: " + std::to_string(mInputLines));
    sbLogWrite("Number of Output Lines: " + std::to_string(mOutputLines));
}

void sbSetLogTemplateDir(const std::string& dir) { gTemplateDir = dir; }

namespace {

const std::string& TemplateDir() { return gTemplateDir.empty() ? gAppDir : gTemplateDir; }

void AppendTemplatePath(std::string& path, std::string_view kind, int which) {
    const std::string& dir = TemplateDir();
    path.append(dir);
    if (!dir.empty() && dir.back() != '/') {
        path.push_back('/');
    }
    path.append(kind == "E" ? "zlogevt" : "zlogpro");
    path.append(std::to_string(which));
    path.append(".txt");
}

// The template line with the kind's word after End and Exit, before the name goes in.
std::string WithKindWords(std::string_view line, std::string_view procKind) {
    std::string out(line);
    if (!procKind.empty() && !SameWord(procKind, "Sub")) {
        // Only the Sub of "End Sub" / "Exit Sub": a name such as SubTotal or a string
        // holding "Sub" keeps its text.
        const std::vector<Word>& words = CodeWords(out);
        for (std::size_t w = words.size(); w-- > 1;) {
            const std::string_view word(out.data() + words[w].begin,
                                        words[w].end - words[w].begin);
            const std::string_view before(out.data() + words[w - 1].begin,
                                          words[w - 1].end - words[w - 1].begin);
            const bool onlyBlanks =
                out.find_first_not_of(" \t", words[w - 1].end) == words[w].begin;
            if (SameWord(word, "Sub") && onlyBlanks &&
                (SameWord(before, "End") || SameWord(before, "Exit"))) {
                out.replace(words[w].begin, words[w].end - words[w].begin, procKind);
            }
        }
    }
    return out;
}

// Where a position of a line lies as CodeWords reads it.
enum class Place { Code, Literal, Comment };

Place PlaceOf(std::string_view line, std::size_t pos) {
    std::size_t i = 0;
    while (i < pos) {
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos || close > pos) {
                return Place::Literal;
            }
            i = close + 1;
        } else if (line[i] == '\'') {
            return Place::Comment;
        } else {
            ++i;
        }
    }
    return Place::Code;
}

// A template line prepared for one procedure kind. Every procedure of a file takes the
// same few templates: only the name is put in for each of them.
struct PreparedLine {
    std::string text;   // the kind's words in place
    std::size_t nameAt; // the "@@" the name replaces, npos none
    Place namePlace;    // where that "@@" lies
    bool closes;        // fblnClosesProcedure of text (of the line when no name goes in)
};
struct PreparedTemplate {
    std::string path;
    std::string procKind;
    std::vector<PreparedLine> lines;
    // What the path was made of: a known template is found again without making it.
    std::string dir;
    bool event;
    int which;
};
std::vector<PreparedTemplate> gPrepared; // forgotten with gTemplates

} // namespace

void sbLogTemplatesForget() {
    gPrepared.clear();
    gTemplates.clear();
}

std::string fsLogTemplatePath(std::string_view kind, int which) {
    std::string path;
    AppendTemplatePath(path, kind, which);
    return path;
}

std::string fsLogTemplateLine(std::string_view line, std::string_view procKind) {
    std::string out = WithKindWords(line, procKind);
    const std::size_t at = out.find("@@");
    if (at != std::string::npos) {
        out.replace(at, 2, mCurProc);
    }
    return out;
}

bool fblnClosesProcedure(std::string_view preparedLine, std::string_view procKind) {
    const std::vector<Word>& words = CodeWords(preparedLine);
    for (std::size_t w = 1; w < words.size(); ++w) {
        const std::string_view word(preparedLine.data() + words[w].begin,
                                    words[w].end - words[w].begin);
        const std::string_view before(preparedLine.data() + words[w - 1].begin,
                                      words[w - 1].end - words[w - 1].begin);
        if (SameWord(before, "End") && SameWord(word, procKind)) {
            return true;
        }
    }
    return false;
}

namespace {

// The template of kind and which prepared for procKind; nullptr when it cannot be read
// (path is the template's path then).
const PreparedTemplate* PreparedFor(std::string_view kind, int which, std::string_view procKind,
                                    std::string& path) {
    const bool event = kind == "E";
    const std::string& dir = TemplateDir();
    for (const PreparedTemplate& known : gPrepared) {
        if (known.event == event && known.which == which && known.procKind == procKind &&
            known.dir == dir) {
            return &known;
        }
    }
    path.clear();
    AppendTemplatePath(path, kind, which);
    for (const PreparedTemplate& known : gPrepared) {
        if (known.procKind == procKind && known.path == path) {
            return &known;
        }
    }
    const std::vector<std::string>* raw = ReadTemplate(path);
    if (raw == nullptr) {
        return nullptr;
    }
    PreparedTemplate prepared{path, std::string(procKind), {}, dir, event, which};
    prepared.lines.reserve(raw->size());
    for (const std::string& line : *raw) {
        PreparedLine ready{WithKindWords(line, procKind), std::string::npos, Place::Code, false};
        ready.nameAt = ready.text.find("@@");
        if (ready.nameAt != std::string::npos) {
            ready.namePlace = PlaceOf(ready.text, ready.nameAt);
        }
        ready.closes = fblnClosesProcedure(ready.text, procKind);
        prepared.lines.push_back(std::move(ready));
    }
    gPrepared.push_back(std::move(prepared));
    return &gPrepared.back();
}

// Whether the line of ready with the name in place closes the procedure. A name inside a
// comment, or inside a string it cannot end, leaves the line's words as they were.
bool ClosesWithName(const PreparedLine& ready, std::string_view name, std::string_view line,
                    std::string_view procKind) {
    if (ready.nameAt == std::string::npos || ready.namePlace == Place::Comment ||
        (ready.namePlace == Place::Literal && name.find('"') == std::string_view::npos)) {
        return ready.closes;
    }
    return fblnClosesProcedure(line, procKind);
}

} // namespace

bool sbLogInsert(std::string_view kind, int which, std::string_view procKind,
                 std::string_view trailingComment, std::string_view endLine) {
    if (kind != "U" && kind != "E") {
        sbLogWrite("Bad File for Log");
        return true;
    }
    static std::string path; // keeps its storage: this runs twice a procedure
    const PreparedTemplate* prepared = PreparedFor(kind, which, procKind, path);
    if (prepared == nullptr) {
        mLoggingDisabled = true;
        CurrentHost().MessageBox("The logging-line template " + path +
                                     " cannot be read." + "\r\n" +
                                     "Logging lines are switched off for the rest of this run.",
                                 MsgButtons::Ok, MsgIcon::Exclamation, "Logging Template");
        LobWrite("Logging template missing=" + path);
        Status = STATUS_NOT_FOUND;
        return false;
    }
    const std::size_t count = prepared->lines.size();
    static std::vector<std::string> lines; // prepared for this call only
    if (lines.size() < count) {
        lines.resize(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const PreparedLine& ready = prepared->lines[i];
        std::string& line = lines[i];
        if (ready.nameAt == std::string::npos) {
            line.assign(ready.text);
            continue;
        }
        // The text around the "@@" and the name copied into place: the line keeps its
        // storage, and a replace would move the text after the name a second time.
        const std::string_view text = ready.text;
        const std::size_t after = ready.nameAt + 2;
        line.resize(text.size() - 2 + mCurProc.size());
        char* at = line.data();
        std::memcpy(at, text.data(), ready.nameAt);
        at += ready.nameAt;
        std::memcpy(at, mCurProc.data(), mCurProc.size());
        at += mCurProc.size();
        std::memcpy(at, text.data() + after, text.size() - after);
    }
    bool closes = false;
    if (which == LOG_EXIT) {
        for (std::size_t i = 0; i < count && !closes; ++i) {
            closes = ClosesWithName(prepared->lines[i], mCurProc, lines[i], procKind);
        }
        if (!closes) {
            sbLogWrite("WARNING: Exit logging template does not end the procedure, End statement "
                       "kept Procedure: " + mCurProc);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::string& line = lines[i];
        if (which == LOG_EXIT && closes && i + 1 == count) {
            line += trailingComment;
        }
        sbDoEmitInsertedLine(line, false);
        if (Status != 0) {
            return true;
        }
    }
    if (which == LOG_EXIT && !closes) {
        sbDoEmitInsertedLine(endLine, false);
    }
    return true;
}

} // namespace sprucer
