/*
 * Keeps the app's tables in step with the engine's file set and finds out whether sources read
 * Erl. yBackup and ySaved run parallel to yFile, and SyncAppTables brings them to its size before
 * they are indexed, because the engine can resize its own tables without them. ySaved decides
 * whether an entry's paths may be deleted or merely forgotten. The Erl search is a small scanner
 * that goes line by line and carries just one thing over, whether a comment continues.
 */
#include "app/file_set.h"

#include "support/filename.h"
#include "support/text_lines.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace sprucer {

std::vector<std::string> yBackup(1);
std::vector<bool> ySaved(1, false);
bool AnyUnsaved = false;
bool ProjectMode = false;
bool MultiFileMode = false;
CommandState gCommandState = CommandState::NoFile;
ViewShown gViewShown = ViewShown::Nothing;

namespace {

// The app's tables follow the engine's, whatever resized those.
void SyncAppTables() {
    // Resizing keeps the values of entries that remain; new entries start with no backup and not
    // saved.
    if (yBackup.size() != yFile.size()) {
        yBackup.resize(yFile.size());
    }
    if (ySaved.size() != yFile.size()) {
        ySaved.resize(yFile.size(), false);
    }
}

bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Only text is folded to upper case, so upperWord must already be in capitals or nothing matches.
bool IsWord(std::string_view text, std::string_view upperWord) {
    if (text.size() != upperWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
        if (c != upperWord[i]) {
            return false;
        }
    }
    return true;
}

// A comment that ends in a blank and "_" goes on over the next line.
bool CommentContinues(std::string_view comment) {
    while (!comment.empty() && (comment.back() == ' ' || comment.back() == '\t')) {
        comment.remove_suffix(1);
    }
    // The blank before the underscore is required: "' more _" goes on, while "' my_name_" ends
    // with its line.
    return comment.size() >= 2 && comment.back() == '_' &&
           (comment[comment.size() - 2] == ' ' || comment[comment.size() - 2] == '\t');
}

// Whether the line reads Erl; inComment carries a continued comment over to the next line.
bool LineReadsErl(const std::string& line, bool& inComment) {
    if (inComment) {
        inComment = CommentContinues(line);
        return false;
    }
    bool statementStart = true; // only blanks, a line number or separators so far
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            // A doubled quote inside a string needs no case of its own: in "a""Erl" the first
            // string ends after a, the next quote opens another one, and Erl is still skipped. An
            // unclosed string hides the rest of the line.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                return false;
            }
            i = close + 1;
            statementStart = false;
            continue;
        }
        if (c == '\'') {
            inComment = CommentContinues(std::string_view(line).substr(i));
            return false;
        }
        if (IsWordChar(c)) {
            std::size_t end = i;
            while (end < line.size() && IsWordChar(line[end])) {
                ++end;
            }
            const std::string_view word = std::string_view(line).substr(i, end - i);
            if (statementStart && IsWord(word, "REM")) {
                inComment = CommentContinues(std::string_view(line).substr(i));
                return false;
            }
            // The word was taken whole, so Erl2 does not match, and the dot test rules out x.Erl.
            if (IsWord(word, "ERL") && (i == 0 || line[i - 1] != '.')) {
                return true;
            }
            // A number at the start keeps the statement open, so in "10 REM Erl" the REM is still
            // recognised and the line does not count as reading Erl.
            const bool lineNumber = statementStart && word[0] >= '0' && word[0] <= '9';
            statementStart = lineNumber;
            i = end;
            continue;
        }
        if (c == ':') {
            statementStart = true;
        } else if (c != ' ' && c != '\t') {
            statementStart = false;
        }
        ++i;
    }
    return false;
}

} // namespace

bool fblnSourceReadsErl(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool inComment = false;
    for (const std::string& line : SplitTextLines(bytes)) {
        if (LineReadsErl(line, inComment)) {
            return true;
        }
    }
    return false;
}

void sbNoteFileSetReadsErl(const std::vector<std::string>& paths) {
    // Cleared first so that the answer for an earlier file set does not linger; one hit settles it
    // and the remaining files are not read.
    gFileSetReadsErl = false;
    for (const std::string& path : paths) {
        if (fblnSourceReadsErl(path)) {
            gFileSetReadsErl = true;
            return;
        }
    }
}

std::size_t FileCount() {
    return yFile.empty() ? 0 : yFile.size() - 1;
}

void sbAppFileSetResize(std::size_t upperBound) {
    sbFileSetResize(upperBound);
    SyncAppTables();
}

void sbAppFileSetClear() {
    sbFileSetClear();
    // Assigned and not resized, because a resize would keep the old backup path and saved flag in
    // the entries that remain.
    yBackup.assign(yFile.size(), std::string{});
    ySaved.assign(yFile.size(), false);
    AnyUnsaved = false;
}

void sbRecomputeAnyUnsaved() {
    AnyUnsaved = false;
    for (std::size_t i = 1; i < yUnsaved.size(); ++i) {
        if (yUnsaved[i]) {
            AnyUnsaved = true;
        }
    }
}

void sbKillEntryTemp(std::size_t k) {
    SyncAppTables();
    // The engine's files are closed before anything is deleted, and this happens even when k turns
    // out to be out of range.
    if (gOutFile.IsOpen()) {
        gOutFile.Close();
    }
    if (gLogFile.IsOpen()) {
        gLogFile.Close();
    }
    if (k >= yFile.size()) {
        return;
    }
    // For a saved entry the paths name the user's files, so they are just cleared below and
    // sbKillTemp is not called.
    if (!ySaved[k]) {
        bool present = yUnsaved[k];
        sbKillTemp(static_cast<std::int16_t>(k), yTempOut[k], yTempLog[k], present);
    }
    yTempOut[k].clear();
    yTempLog[k].clear();
    yBackup[k].clear();
    ySaved[k] = false;
    yUnsaved[k] = false;
}

void sbForgetSavedPaths(std::size_t k) {
    SyncAppTables();
    // An entry that was not saved is left untouched: its paths still name temporaries, and
    // clearing them would leave those files with nothing pointing to them.
    if (k < yFile.size() && ySaved[k]) {
        yTempOut[k].clear();
        yTempLog[k].clear();
        yBackup[k].clear();
        ySaved[k] = false;
    }
}

} // namespace sprucer
