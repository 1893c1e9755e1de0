/*
 * Searches the global record, statement and token tables that the analysis has filled, and reports
 * to the run log. The search goes from records to their statements to their tokens, and rebuilds
 * each plain statement as one upper-case text to compare. In all three tables index 0 stands for
 * none, so the loops end when they meet it. The warning functions read mCurProc when they are
 * called, so it must already name the procedure the warning is about.
 */
#include "engine/option_explicit.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/engine_state.h"

namespace sprucer {

namespace {

// Type-declaration characters: a name ending in one of them carries its type.
constexpr std::string_view TYPE_SUFFIXES = "%#@!$&";

std::string UpperAscii(std::string_view text) {
    std::string up(text);
    for (char& c : up) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return up;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// An index of 0, below 0 or past the table yields one shared blank statement, so callers may read
// Class and Flags without checking the index first.
const BabStatement& StatementAt(BabIndex index) {
    static const BabStatement blank;
    if (index <= 0 || index >= static_cast<BabIndex>(gStatements.size())) {
        return blank;
    }
    return gStatements[static_cast<std::size_t>(index)];
}

bool IsComment(const BabToken& token) {
    return token.Class == TOKEN_COMMENT_BLANK_LABEL && token.Detail == DETAIL_COMMENT;
}

bool IsBlank(const BabToken& token) {
    return token.Class == TOKEN_COMMENT_BLANK_LABEL && token.Detail == DETAIL_BLANK;
}

} // namespace

bool fblnOptionExplicit(BabIndex record) {
    for (BabIndex r = record; r > 0 && r < static_cast<BabIndex>(gRecords.size()); ++r) {
        const BabRecord& rec = gRecords[static_cast<std::size_t>(r)];
        // A record without a first token ends the search with false; it is not skipped the way a
        // form-definition record is.
        if (rec.FirstToken == 0) {
            return false;
        }
        const BabStatement& stmt = StatementAt(rec.FirstStmt);
        if ((stmt.Flags & STMT_FORM_DEFINITION) != 0) {
            continue;
        }
        if (stmt.Class == STMT_PROC_START) {
            return false;
        }
        if (stmt.Class != STMT_PLAIN) {
            continue;
        }
        // Each statement of the line on its own: neither a comment after it
        // ("Option Explicit ' required") nor a second statement ("Option Explicit: Option
        // Base 1") hides it, and adding a second one would not compile.
        for (BabIndex s = rec.FirstStmt; s > 0 && s <= std::max(rec.FirstStmt, rec.LastStmt);
             ++s) {
            const BabStatement& part = StatementAt(s);
            if (part.Class != STMT_PLAIN) {
                continue;
            }
            std::string joined;
            for (BabIndex t = part.FirstToken;
                 t > 0 && t <= part.LastToken && t < static_cast<BabIndex>(gTokens.size()); ++t) {
                const BabToken& token = gTokens[static_cast<std::size_t>(t)];
                if (IsComment(token) || IsBlank(token) || token.Class == TOKEN_COLON) {
                    continue;
                }
                // One blank after each piece makes the source's own spacing irrelevant: the pieces
                // "Option" and "explicit" give "Option explicit ", which is trimmed and raised to
                // "OPTION EXPLICIT".
                joined += token.Piece;
                joined += ' ';
            }
            if (UpperAscii(TrimBlanks(joined)) == "OPTION EXPLICIT") {
                return true;
            }
        }
    }
    return false;
}

bool fblnDeclarationUntyped(std::string_view written) {
    // The blanks on both sides keep a name such as Basis from passing for the keyword.
    if (UpperAscii(written).find(" AS ") != std::string::npos) {
        return false;
    }
    const std::string_view trimmed = TrimBlanks(written);
    // Blank text counts as untyped; otherwise the last character decides, so "Dim a$" is typed and
    // "Dim a" is not.
    return trimmed.empty() || TYPE_SUFFIXES.find(trimmed.back()) == std::string_view::npos;
}

void sbWarnUntypedDeclaration(std::string_view written) {
    if (fblnDeclarationUntyped(written)) {
        sbLogWrite("WARNING: Declaration not typed: " + std::string(written) +
                   " Procedure: " + mCurProc);
    }
}

void sbWarnSplitInIf(std::string_view text) {
    sbLogWrite("WARNING:  " + std::string(text) + " Procedure: " + mCurProc);
}

void sbWarnOptionExplicitAdded() {
    sbLogWrite(WARNING_OPTION_EXPLICIT);
    sbLogWrite("");
}

} // namespace sprucer
