// BabValidateFile: decides from the first non-blank line whether a file is a Visual Basic
// source in text form and, where the line shows it, which dialect it was written in.
#include "language/analysis_state.h"
#include "language/basiclan.h"
#include "language/tokenizer.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"
#include "support/stb_string.h"
#include "support/vb_error.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sprucer {

namespace {

using bab::CRLF;

constexpr int kNotTextErrorNumber = 14; // logged for a line that is not text

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's characters, so it must not outlive them. Both loops test
// for empty first because front() and back() are undefined on an empty view; an all-blank text
// ends up empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The comparison is exact, so w1 must already be upper-cased; an empty word matches nothing.
bool IsModuleStart(const std::string& w1) {
    static constexpr std::array<std::string_view, 21> starts = {
        "BEGIN",   "CONST",  "DECLARE", "DEFCUR", "DEFDBL",   "DEFINT", "DEFLNG",
        "DEFSNG",  "DEFSTR", "DEFVAR",  "DIM",    "FUNCTION", "GLOBAL", "OPTION",
        "PRIVATE", "PUBLIC", "REDIM",   "REM",    "STATIC",   "SUB",    "TYPE"};
    for (std::string_view s : starts) {
        if (w1 == s) {
            return true;
        }
    }
    return false;
}

// StrNum puts a blank before a non-negative number, so error 14 would read "VBErr= 14" here,
// unlike the to_string text in LogReadError.
void LogFileError(const std::string& text, int number) {
    std::string message = "=====>";
    message += CRLF;
    message += text;
    message += CRLF;
    message += "<=====";
    message += CRLF;
    message += "VBErr=" + StrNum(number);
    LobWrite(message);
}

// Neither raises nor shows a message box: the caller has to return by itself after this.
void LogReadError(const std::string& path, int number) {
    LobWrite("Module BabValidateFile diagnosed VBErr=" + std::to_string(number) + " on file " +
             path);
    Status = STATUS_BAD_DATA;
    Reason = REASON_NOT_TEXT;
}

} // namespace

// Applies the first-word test of BabValidateFile without looking at the words after ATTRIBUTE or
// VERSION. A keyword accepted in one of the two must be accepted in the other, or they will
// disagree about what starts a module.
bool BabLineStartsModule(const std::string& line) {
    std::vector<std::string> split;
    StbExtractAllWords(line, split);
    const std::string w1 = split.size() > 1 ? bab::Upper(split[1]) : std::string();
    return (!w1.empty() && w1[0] == '\'') || IsModuleStart(w1) || w1 == "ATTRIBUTE" || w1 == "VERSION";
}

void BabValidateFile(const std::string& path, std::string& dialect) {
    TraceScope trace(TraceCategory::Package, "BabValidateFile");
    bab::RequireInitialized("BabValidateFile");
    // Trimming serves this test only; Open later gets the path with its blanks.
    if (Trim(path).empty()) {
        RaisePackageError("BabValidateFile", STATUS_INVALID_ARGUMENT);
    }
    if (LogTracePackage) {
        LobWrite("File=" + path);
    }
    // Reset before the file is opened, so every later return without a recognised dialect leaves
    // "unknown" and not the caller's old value.
    dialect = std::string(DIALECT_UNKNOWN); // moved in: see zbInit on GCC 12's false overlap

    BabInputFile input;
    // Only the four errors listed below offer a retry, which opens the file again; any other error
    // is reported once and ends the check.
    while (!input.Open(path)) {
        const int number = input.ErrorNumber();
        if (number == VBERR_FILE_ALREADY_OPEN || number == VBERR_DEVICE_IO ||
            number == VBERR_DEVICE_UNAVAILABLE || number == VBERR_DISK_NOT_READY) {
            const std::string text = path + CRLF + CRLF + VbErrorText(number);
            // Logged before the question, so each failed attempt leaves an entry even when the
            // user retries.
            LogFileError(text, number);
            if (CurrentHost().MessageBox(text, MsgButtons::RetryCancel, MsgIcon::Exclamation,
                                         bab::S().messageTitle) == MsgAnswer::Retry) {
                continue;
            }
            Status = STATUS_CANNOT_PROCESS;
            return;
        }
        const std::string text = "The following error occurred processing " + path + "." + CRLF +
                                 CRLF + VbErrorText(number);
        CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, bab::S().messageTitle);
        LogFileError(text, number);
        Status = STATUS_CANNOT_PROCESS;
        return;
    }

    std::string line;
    bool found = false;
    while (input.ReadLine(line)) {
        // A truncated line counts as found even if its kept part is blank, so it is rejected below
        // instead of being skipped.
        if (!Trim(line).empty() || input.LastLineTruncated()) {
            found = true;
            break;
        }
    }
    // Both results are fetched before Close, while they still describe the last read.
    const int readError = input.ErrorNumber();
    const bool truncated = input.LastLineTruncated();
    input.Close();
    if (!found) {
        // Without a read error the input simply ran out, as with an empty or all-blank file, and
        // the past-end number is logged.
        LogReadError(path, readError != 0 ? readError : VBERR_INPUT_PAST_END);
        return;
    }
    // A line of 2048 characters passes and one of 2049 fails. Only this first non-blank line is
    // examined for NUL and 0xFF bytes.
    if (line.size() > BAB_MAX_LINE_LENGTH || truncated || line.find('\0') != std::string::npos ||
        line.find('\xff') != std::string::npos) {
        LogReadError(path, kNotTextErrorNumber);
        return;
    }

    std::vector<std::string> split;
    StbExtractAllWords(line, split);
    // Words 1..count; the first element is the empty element 0.
    const std::vector<std::string> words(split.begin() + (split.empty() ? 0 : 1), split.end());
    const std::string w1 = words.empty() ? std::string() : bab::Upper(words[0]);
    if (!w1.empty() && w1[0] == '\'') {
        // A module that opens with a comment.
    } else if (IsModuleStart(w1)) {
    } else if (w1 == "ATTRIBUTE") {
        // Attribute VB_Name = "Module1" has the four words wanted. Any other ATTRIBUTE line is
        // still accepted, but the dialect stays unknown.
        if (words.size() == 4 && bab::Upper(words[1]) == "VB_NAME" && words[2] == "=") {
            dialect = DIALECT_VB4;
        }
    } else if (w1 == "VERSION") {
        // "VERSION 5.00" gives two words and DIALECT_VB4; "VERSION 1.0 CLASS" gives three and the
        // same dialect, its number unchecked. An unlisted number is no error and leaves the
        // dialect unknown.
        if (words.size() == 2) {
            if (words[1] == "2.00") {
                dialect = DIALECT_VB3;
            } else if (words[1] == "4.00" || words[1] == "5.00" || words[1] == "6.00") {
                // Visual Basic 5 and 6 write their forms as 5.00 in the language of 4.
                dialect = DIALECT_VB4;
            }
        } else if (words.size() == 3 && bab::Upper(words[2]) == "CLASS") {
            dialect = DIALECT_VB4;
        }
    } else {
        // No return here, so the trace below also reports a file rejected for its first word.
        Status = STATUS_BAD_DATA;
        Reason = REASON_NOT_VB_SOURCE;
    }
    if (LogTracePackage) {
        LobWrite("Dialect=<" + dialect + ">");
    }
}

} // namespace sprucer
