// Statement analysis and indentation: BabParseRecord groups lines (leading comments, the
// code line, its continuation lines), forms their statements and applies the running
// indent level; AnalyzeStatement finds each statement's verb, class and flags.
#include "language/statements.h"

#include "language/analysis_state.h"
#include "language/basiclan.h"
#include "language/keywords.h"
#include "language/tokenizer.h"
#include "support/global.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sprucer {

namespace {

using bab::CRLF;
using bab::EqualsUpper;

bool IsClass(const BabToken& t, std::int16_t cls, std::int32_t detail) {
    return t.Class == cls && t.Detail == detail;
}

void MarkLabelReference(BabToken& t) {
    t.Class = TOKEN_COMMENT_BLANK_LABEL;
    t.Detail = DETAIL_LABEL_REF;
}

bool IsNumber(const BabToken& t) {
    return IsClass(t, TOKEN_LITERAL, DETAIL_NUMBER);
}

// Reports a level that fell below 0: repaired (true) or raised when fix-up traps are on.
bool InternalError(const char* procedure, const char* what) {
    std::string text = std::string(procedure) + " -- Internal Error";
    text += CRLF;
    text += CRLF;
    text += what;
    text += CRLF;
    text += "More information follows...";
    bab::LogFramed(text);
    if (!bab::FixUpTraps()) {
        return true;
    }
    CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Stop, bab::S().messageTitle);
    RaisePackageError(procedure, STATUS_INTERNAL_ERROR);
}

// Out of line: the table grows a few times a file. The new elements are copies of a blank
// one, which takes fewer instructions than having them value-initialised.
[[gnu::noinline]] void GrowStatements(std::vector<BabStatement>& table, BabIndex upper) {
    const std::size_t size = static_cast<std::size_t>(upper) + 1;
    if (table.size() < size) {
        table.insert(table.end(), size - table.size(), BabStatement{});
    }
}

// Room in the table up to the statements limit, made sure of once a call rather than for
// every statement: whoever called may have resized the table in between.
void EnsureStatementRoom(std::vector<BabStatement>& table) {
    const BabIndex limit = bab::S().mStatementsMax;
    if (TableBytes(table) < (static_cast<std::size_t>(limit) + 1) * sizeof(BabStatement))
        [[unlikely]] {
        GrowStatements(table, limit);
    }
}

constexpr std::int32_t DeclarationKind(bab::KeyWordRole role) {
    using bab::KeyWordRole;
    switch (role) {
    case KeyWordRole::Const:
        return DECL_CONST;
    case KeyWordRole::Declare:
        return DECL_DECLARE;
    case KeyWordRole::Dim:
        return DECL_DIM;
    case KeyWordRole::Private:
        return DECL_PRIVATE;
    case KeyWordRole::Global:
    case KeyWordRole::Public:
        return DECL_GLOBAL;
    case KeyWordRole::ReDim:
        return DECL_REDIM;
    case KeyWordRole::Static:
        return DECL_STATIC;
    default:
        return 0;
    }
}

constexpr bool IsPublicRole(bab::KeyWordRole role) {
    return role == bab::KeyWordRole::Global || role == bab::KeyWordRole::Public;
}

// What a verb's role makes of its statement, read in one look-up rather than tested role by
// role for every statement.
struct RoleEffect {
    std::int8_t declaration = 0; // the declaration kind, 0 for none
    bool procStart = false;
    bool labels = false; // may name labels
    bool isPublic = false;
};

constexpr std::size_t kRoles = static_cast<std::size_t>(bab::KeyWordRole::Version) + 1;

constexpr std::array<RoleEffect, kRoles> kRoleEffects = [] {
    using bab::KeyWordRole;
    std::array<RoleEffect, kRoles> effects{};
    for (std::size_t i = 0; i < kRoles; ++i) {
        const auto role = static_cast<KeyWordRole>(i);
        effects[i].declaration = static_cast<std::int8_t>(DeclarationKind(role));
        effects[i].procStart = role == KeyWordRole::Function || role == KeyWordRole::Property ||
                               role == KeyWordRole::Sub;
        effects[i].labels = role == KeyWordRole::GoSub || role == KeyWordRole::GoTo ||
                            role == KeyWordRole::If || role == KeyWordRole::On ||
                            role == KeyWordRole::Resume;
        effects[i].isPublic = IsPublicRole(role);
    }
    return effects;
}();

const RoleEffect& EffectOf(bab::KeyWordRole role) {
    return kRoleEffects[static_cast<std::size_t>(role)];
}

// Whether a verb's traits ask anything of its statement: a role of its own, an indent, an
// outdent or leading comments to keep. Most verbs ask nothing, and the traits are read as
// one word so that they are passed by with one test instead of one per trait.
constexpr std::uint64_t TraitByte(std::size_t offset) {
    return std::uint64_t{0xFF} << (8 * offset);
}
constexpr std::uint64_t kActingTraits =
    TraitByte(offsetof(bab::KeyWordTraits, role)) |
    TraitByte(offsetof(bab::KeyWordTraits, indent)) |
    TraitByte(offsetof(bab::KeyWordTraits, outdent)) |
    TraitByte(offsetof(bab::KeyWordTraits, keepLeadingComments));
static_assert(std::endian::native == std::endian::little, "traits bytes read little-endian");
static_assert(sizeof(bab::KeyWordTraits) == sizeof(std::uint64_t));
static_assert(static_cast<int>(bab::KeyWordRole::None) == 0);

bool ActsOnStatement(const bab::KeyWordTraits& kw) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &kw, sizeof bits);
    return (bits & kActingTraits) != 0;
}

} // namespace

namespace bab {
bool FixUpTraps() {
    return gbFixUpTraps;
}
} // namespace bab

namespace {

// Out of line: building the text must not weigh on the statement analysis when the trace
// is off, as it nearly always is.
[[gnu::noinline]] void LogStatement(BabIndex n, const BabStatement& st) {
    LobWrite("Statement=" + StrNum(n) + " Class=" + StrNum(st.Class) + " Detail=" +
             StrNum(st.Detail) + " FirstToken=" + StrNum(st.FirstToken) +
             " Flags=" + StrNum(st.Flags) + " LastSignificant=" + StrNum(st.LastSignificant) +
             " LastToken=" + StrNum(st.LastToken) + " Verb=" + StrNum(st.Verb));
}

// Inline in the record loop, where the tables are already unmarked: most statements cost
// no call of their own. Traced false: the trace is off, and the log line is not asked for.
// No token past colonsUpTo is a colon, so the search for the separator stops there.
template <bool Traced = true>
[[gnu::always_inline]] inline void AnalyzeOneStatement(std::vector<BabToken>& tokens, BabIndex& t,
                                                       BabIndex last,
                                                       std::vector<BabStatement>& statements,
                                                       BabIndex& nStatements,
                                                       BabIndex colonsUpTo) {
    bab::State& s = bab::S();
    // The token table does not grow while a statement is analysed.
    BabToken* const base = tokens.data();
    auto tok = [base](BabIndex i) -> BabToken& { return base[i]; };

    // The table has room up to the limit (see EnsureStatementRoom): it needs looking at only
    // when the limit moves.
    ++nStatements;
    if (nStatements > s.mStatementsMax) [[unlikely]] {
        s.mStatementsMax += BAB_STATEMENTS_STEP;
        GrowStatements(statements, s.mStatementsMax);
    }
    // Built in its place in the table: no copy of it afterwards.
    BabStatement& st = statements[static_cast<std::size_t>(nStatements)];
    st = BabStatement{};
    BabIndex first = t;
    tok(first).FlagsMisc |= TOKEN_FIRST_OF_STATEMENT;
    st.FirstToken = t;

    if (IsClass(tok(first), TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT) ||
        IsClass(tok(first), TOKEN_COMMENT_BLANK_LABEL, DETAIL_BLANK)) {
        st.Class = tok(first).Detail == DETAIL_COMMENT ? STMT_COMMENT : STMT_BLANK;
        st.LastToken = last;
        t = last + 1;
        return;
    }

    if (IsClass(tok(first), TOKEN_COMMENT_BLANK_LABEL, DETAIL_LABEL)) {
        st.Flags |= STMT_LABELLED;
        // The statement starts after the label and its colon; a line number may have one.
        ++first;
        if (first <= last && IsClass(tok(first), TOKEN_COLON, DETAIL_LABEL_COLON)) {
            ++first;
        }
    }

    // The statement ends at the first separating colon; its last significant token is then
    // found from the end, which is usually one step.
    // The loop that sees every token of a line: two tokens a step, so that the end is
    // tested once for both.
    BabIndex end = last;
    t = last + 1;
    auto separates = [base](BabIndex j) {
        return base[j].Class == TOKEN_COLON && base[j].Detail == DETAIL_SEPARATOR;
    };
    const BabIndex scanTo = std::min(last, colonsUpTo);
    BabIndex j = first;
    for (; j < scanTo; j += 2) {
        if (separates(j)) {
            break;
        }
        if (separates(j + 1)) {
            ++j;
            break;
        }
    }
    if (j < scanTo || (j == scanTo && separates(j))) {
        end = j;
        t = end + 1;
    }
    st.LastToken = end;
    for (BabIndex j = end; j >= first; --j) {
        const std::int16_t cls = tok(j).Class;
        if (cls != TOKEN_COMMENT_BLANK_LABEL && cls != TOKEN_COLON) {
            st.LastSignificant = j;
            break;
        }
    }

    // The verb's traits are kept as it is found, so that they are not looked up again. Until
    // then those of no keyword, as entry 0 holds, without a look-up.
    static constexpr bab::KeyWordTraits kNoVerb{};
    const bab::KeyWordTraits* verbTraits = &kNoVerb;
    for (BabIndex j = first; j <= end; ++j) {
        BabToken& tj = tok(j);
        if (tj.IsKeyWord) {
            const bab::KeyWordTraits& kw = bab::TraitsOf(tj.pKeyWord);
            bool placed = j == first;
            if (!placed && j > first) {
                const bab::KeyWordTraits& before = bab::TraitsOf(tok(j - 1).pKeyWord);
                placed = before.classOverride || before.scanForVerb ||
                         (j == first + 1 && std::string_view(tok(j - 1).Piece) == "#");
            }
            if (kw.verb && placed) {
                st.Verb = j;
                verbTraits = &kw;
                if (!kw.classOverride) {
                    break;
                }
            }
        } else if (std::string_view(tj.Piece) == "=") {
            st.Verb = j;
            tj.pKeyWord = s.mpLet;
            verbTraits = &bab::TraitsOf(s.mpLet);
            break;
        }
    }

    using bab::KeyWordRole;
    const bab::KeyWordTraits& kw = *verbTraits;
    const KeyWordRole k = kw.role;
    if (s.mbAtFileStart && !s.mbInFormDefinition && st.Verb != 0) {
        s.mbInFormDefinition =
            k == KeyWordRole::Begin ||
            (k == KeyWordRole::Version && st.LastToken - st.FirstToken + 1 == 2);
    }
    if (s.mbInFormDefinition) {
        st.Flags |= STMT_FORM_DEFINITION;
    }

    if (st.Verb != 0 && ActsOnStatement(kw)) {
        const RoleEffect& effect = EffectOf(k);
        if (effect.procStart) {
            st.Class = STMT_PROC_START;
            s.mbInProcedure = true;
        } else if (k == KeyWordRole::End && st.Verb < st.LastToken) {
            const std::string_view next = tok(st.Verb + 1).Piece;
            if (EqualsUpper(next, "FUNCTION") || EqualsUpper(next, "PROPERTY") ||
                EqualsUpper(next, "SUB")) {
                st.Class = STMT_PROC_END;
                s.mbInProcedure = false;
            }
        }

        if (effect.declaration != 0) {
            st.Class = STMT_DECLARATION;
            const KeyWordRole before =
                st.Verb > first ? bab::RoleOf(tok(st.Verb - 1).pKeyWord) : KeyWordRole::None;
            std::int32_t scope = SCOPE_MODULE;
            if (effect.isPublic || EffectOf(before).isPublic) {
                scope = SCOPE_PUBLIC;
            } else if (s.mbInProcedure) {
                scope = SCOPE_PROCEDURE;
            }
            st.Detail = static_cast<std::int16_t>(scope * 100 + effect.declaration);
        }

        if (effect.labels) {
            ScanForLabelReferences(tok(st.Verb).pKeyWord, st, tokens);
        }

        if (kw.indent) {
            bool indent = false;
            if (k == KeyWordRole::Begin || k == KeyWordRole::BeginProperty) {
                indent = s.mbInFormDefinition;
            } else if (k == KeyWordRole::If) {
                indent =
                    st.LastSignificant != 0 && EqualsUpper(tok(st.LastSignificant).Piece, "THEN");
            } else {
                indent = !s.mbInFormDefinition;
            }
            if (indent) {
                st.Flags |= STMT_INDENT_AFTER;
            }
        }
        if (kw.keepLeadingComments) {
            st.Flags |= STMT_KEEP_LEADING_COMMENTS;
        }
        if (kw.outdent) {
            bool outdent = false;
            if (k == KeyWordRole::End) {
                if (st.LastSignificant != 0) {
                    const std::string_view lastText = tok(st.LastSignificant).Piece;
                    outdent =
                        !(EqualsUpper(lastText, "END") || EqualsUpper(lastText, "FUNCTION") ||
                          EqualsUpper(lastText, "PROPERTY") || EqualsUpper(lastText, "SUB")) ||
                        (st.Flags & STMT_FORM_DEFINITION) != 0;
                }
            } else if (k == KeyWordRole::EndProperty) {
                outdent = s.mbInFormDefinition;
            } else {
                outdent = !s.mbInFormDefinition;
            }
            if (outdent) {
                st.Flags |= STMT_OUTDENT;
            }
        }
    }

    if (Traced && LogTracePackage) {
        LogStatement(nStatements, st);
    }
}

} // namespace

void AnalyzeStatement(std::vector<BabToken>& tokens, BabIndex& t, BabIndex last,
                      std::vector<BabStatement>& statements, BabIndex& nStatements) {
    bab::UnmarkTables();
    EnsureStatementRoom(statements);
    // The trace scope only where the trace is on: it would cost every statement its
    // set-up and its clean-up otherwise.
    if (LogTracePackage) {
        TraceScope trace(TraceCategory::Package, "AnalyzeStatement");
        AnalyzeOneStatement(tokens, t, last, statements, nStatements, last);
        return;
    }
    AnalyzeOneStatement(tokens, t, last, statements, nStatements, last);
}

void OutdentMultipleNext(std::int16_t& level, const BabStatement& statement,
                         const std::vector<BabToken>& tokens) {
    TraceScope trace(TraceCategory::Package, "OutdentMultipleNext");
    int depth = 0;
    for (BabIndex j = statement.Verb + 1; j <= statement.LastSignificant; ++j) {
        const std::string_view p = tokens[static_cast<std::size_t>(j)].Piece;
        if (p == "(") {
            ++depth;
        } else if (p == ")") {
            --depth;
            if (depth < 0 && InternalError("OutdentMultipleNext", "Paren-level < 0.")) {
                depth = 0;
            }
        } else if (p == "," && depth == 0) {
            --level;
        }
    }
}

void ScanForLabelReferences(std::int16_t verbKeyWord, const BabStatement& statement,
                            std::vector<BabToken>& tokens) {
    TraceScope trace(TraceCategory::Package, "ScanForLabelReferences");
    auto tok = [&tokens](BabIndex i) -> BabToken& { return tokens[static_cast<std::size_t>(i)]; };
    using bab::KeyWordRole;
    const KeyWordRole verb = bab::RoleOf(verbKeyWord);
    const BabIndex j0 = statement.Verb + 1;
    const BabIndex sig = statement.LastSignificant;
    auto is = [&](BabIndex j, const char* word) {
        return j >= j0 && j <= sig && EqualsUpper(tok(j).Piece, word);
    };

    if (verb == KeyWordRole::GoSub || verb == KeyWordRole::GoTo) {
        if (j0 <= sig) {
            MarkLabelReference(tok(j0));
        }
    } else if (verb == KeyWordRole::If) {
        if (sig == 0 || EqualsUpper(tok(sig).Piece, "THEN")) {
            return;
        }
        // In the Then and Else parts of a single-line If: a bare number after Then or Else,
        // and the targets of GoTo, GoSub (also in an On ... list, On Error GoTo) and Resume.
        BabIndex j = j0;
        while (j < sig && !is(j, "THEN")) {
            ++j;
        }
        for (; j < sig; ++j) {
            if ((is(j, "THEN") || is(j, "ELSE")) && IsNumber(tok(j + 1))) {
                MarkLabelReference(tok(j + 1));
            } else if (is(j, "GOTO") || is(j, "GOSUB")) {
                for (BabIndex target = j + 1; target <= sig && !is(target, "ELSE");
                     target += 2) {
                    MarkLabelReference(tok(target));
                    if (target + 1 > sig || std::string_view(tok(target + 1).Piece) != ",") {
                        break;
                    }
                }
            } else if (is(j, "RESUME") && !is(j + 1, "NEXT") && !is(j + 1, "ELSE")) {
                MarkLabelReference(tok(j + 1));
            }
        }
    } else if (verb == KeyWordRole::On) {
        if (is(j0, "ERROR") && is(j0 + 1, "GOTO")) {
            if (j0 + 2 <= sig) {
                MarkLabelReference(tok(j0 + 2));
            }
            return;
        }
        BabIndex j = j0;
        while (j <= sig && !is(j, "GOSUB") && !is(j, "GOTO")) {
            ++j;
        }
        for (++j; j <= sig; ++j) {
            if (std::string_view(tok(j).Piece) != ",") {
                MarkLabelReference(tok(j));
            }
        }
    } else if (verb == KeyWordRole::Resume) {
        if (j0 <= sig && !EqualsUpper(tok(j0).Piece, "NEXT")) {
            MarkLabelReference(tok(j0));
        }
    }
}

namespace {

// Whether the statement is a conditional-compilation directive (#If, #Else, #End If...)
// that moves the level; only those are looked at closer.
[[gnu::always_inline]] inline bool IsDirective(const BabStatement& st,
                                               const std::vector<BabToken>& tokens) {
    return (st.Flags & (STMT_INDENT_AFTER | STMT_OUTDENT)) != 0 && st.Verb > st.FirstToken &&
           std::string_view(tokens[static_cast<std::size_t>(st.Verb - 1)].Piece) == "#";
}

// The level after a statement's closers: one, and one more for every further variable of
// a Next. A level below 0 is repaired.
[[gnu::always_inline]] inline void Outdent(bab::State& s, const BabStatement& st,
                                           const std::vector<BabToken>& tokens) {
    --s.IndentLevel;
    s.mbInFormDefinition = s.mbInFormDefinition && s.IndentLevel >= 1;
    if (st.Verb != 0 && EqualsUpper(tokens[static_cast<std::size_t>(st.Verb)].Piece, "NEXT")) {
        OutdentMultipleNext(s.IndentLevel, st, tokens);
    }
    if (s.IndentLevel < 0 && InternalError("BabParseRecord", "Indent-level < 0.")) {
        s.IndentLevel = 0;
    }
}

// The levels of a line of several statements, or of a directive: each statement's closers
// and openers in turn move the running level, which the line leaves behind; returned is the
// level the line stands at, after the closers of its first statement that holds more than
// a label (a label's colon makes an empty statement of it: "10: Next i"). The statements
// after a single-line If belong to it and move nothing; a block If that further statements
// follow and that the line does not close again is a single-line If too ("If a Then: b").
[[gnu::noinline]] std::int16_t LineLevels(bab::State& s, std::vector<BabStatement>& statements,
                                          BabIndex first, BabIndex last,
                                          const std::vector<BabToken>& tokens) {
    using bab::KeyWordRole;
    std::int16_t lineLevel = s.IndentLevel;
    bool lead = true;       // the statement that places the line is still to come
    int openIf = -1;        // the level before a block If that statements follow on the line
    BabIndex openIfAt = 0;
    for (BabIndex si = first; si <= last; ++si) {
        BabStatement& st = statements[static_cast<std::size_t>(si)];
        if ((st.Flags & (STMT_INDENT_AFTER | STMT_OUTDENT)) == 0 && st.Class != STMT_PROC_START) {
            // Most statements move nothing; a single-line If takes the rest of the line.
            if (lead && (st.LastSignificant != 0 || si == last)) {
                lineLevel = s.IndentLevel;
                lead = false;
            }
            if (st.Verb != 0 &&
                bab::RoleOf(tokens[static_cast<std::size_t>(st.Verb)].pKeyWord) == KeyWordRole::If) {
                break;
            }
            continue;
        }
        const std::string_view verb =
            st.Verb != 0 ? std::string_view(tokens[static_cast<std::size_t>(st.Verb)].Piece)
                         : std::string_view();
        const bool directive = IsDirective(st, tokens);
        int afterDirective = -1; // the level an #End If leaves, when its block had an #Else
        if (directive && (EqualsUpper(verb, "ELSE") || EqualsUpper(verb, "ELSEIF")) &&
            s.directiveDepth > 0 && s.directiveDepth <= bab::State::kDirectiveBlocks) {
            auto& block = s.directiveBlocks[static_cast<std::size_t>(s.directiveDepth - 1)];
            if (!block.sawElse) {
                block.afterFirst = s.IndentLevel;
                block.sawElse = true;
            }
            s.IndentLevel = block.atIf;
        } else if (directive && EqualsUpper(verb, "END") && s.directiveDepth > 0) {
            const bool kept = s.directiveDepth <= bab::State::kDirectiveBlocks;
            const auto block = kept ? s.directiveBlocks[static_cast<std::size_t>(s.directiveDepth - 1)]
                                    : bab::State::DirectiveBlock{};
            --s.directiveDepth;
            if (kept && block.sawElse) {
                s.IndentLevel = block.atIf;
                afterDirective = std::max(block.afterFirst - 1, 0);
            } else {
                Outdent(s, st, tokens);
            }
        } else if ((st.Flags & STMT_OUTDENT) != 0) {
            Outdent(s, st, tokens);
        }
        if (lead && (st.LastSignificant != 0 || si == last)) {
            lineLevel = s.IndentLevel;
            lead = false;
        }
        if (directive && EqualsUpper(verb, "IF")) {
            if (s.directiveDepth < bab::State::kDirectiveBlocks) {
                s.directiveBlocks[static_cast<std::size_t>(s.directiveDepth)] = {s.IndentLevel, 0, false};
            }
            ++s.directiveDepth;
        }
        if (afterDirective >= 0) {
            s.IndentLevel = static_cast<std::int16_t>(afterDirective);
        } else if ((st.Flags & STMT_INDENT_AFTER) != 0) {
            if (!directive && openIf < 0 && si < last &&
                bab::RoleOf(tokens[static_cast<std::size_t>(st.Verb)].pKeyWord) == KeyWordRole::If) {
                openIf = s.IndentLevel;
                openIfAt = si;
            }
            ++s.IndentLevel;
        } else if (st.Class == STMT_PROC_START) {
            s.IndentLevel = 0;
        }
        if (openIf >= 0 && si > openIfAt && s.IndentLevel <= openIf) {
            openIf = -1; // closed by its own End If
        }
    }
    if (openIf >= 0) {
        // Not closed on its line: the If and the statements after it open nothing.
        s.IndentLevel = static_cast<std::int16_t>(openIf);
        statements[static_cast<std::size_t>(openIfAt)].Flags &= ~STMT_INDENT_AFTER;
    }
    return lineLevel;
}

// Out of line, as the statement log line: the trace is nearly always off.
[[gnu::noinline]] void LogRecords(const std::vector<BabRecord>& records, BabIndex firstRec,
                                  BabIndex nRecords, BabIndex newStatements, BabIndex nStatements,
                                  BabIndex newTokens, BabIndex nTokens) {
    LobWrite("IndentLevel=" + StrNum(bab::S().IndentLevel));
    LobWrite("Records/new Records=" + StrNum(nRecords) + "/" + StrNum(nRecords - firstRec + 1));
    LobWrite("Statements/new Statements=" + StrNum(nStatements) + "/" + StrNum(newStatements));
    LobWrite("Tokens/new Tokens=" + StrNum(nTokens) + "/" + StrNum(newTokens));
    LobWrite("Records...");
    LobWrite(" FirstS/FirstT/Indent/LastS/LastT/Tiedto");
    for (BabIndex r = firstRec; r <= nRecords; ++r) {
        const BabRecord& x = records[static_cast<std::size_t>(r)];
        LobWrite(StrNum(r) + ":" + StrNum(x.FirstStmt) + "/" + StrNum(x.FirstToken) + "/" +
                 StrNum(x.IndentLevel) + "/" + StrNum(x.LastStmt) + "/" + StrNum(x.LastToken) +
                 "/" + StrNum(x.TiedTo));
    }
}

// Inline in its one caller: a call level less for every record. Traced false: the trace
// was off when the record began, and it is not asked for again at every step.
template <bool Traced>
[[gnu::always_inline]] inline void ParseRecord(BabInputFile& input, BabTables& tables) {
    // The tables' parts, all at fixed places from one reference.
    std::vector<BabRecord>& records = tables.Records;
    BabIndex& nRecords = tables.nRecords;
    std::vector<BabStatement>& statements = tables.Statements;
    BabIndex& nStatements = tables.nStatements;
    std::vector<BabToken>& tokens = tables.Tokens;
    BabIndex& nTokens = tables.nTokens;
    bab::State& s = bab::S();
    if (input.AtEnd()) {
        Status = STATUS_PAST_END;
        return;
    }
    auto rec = [&records](BabIndex i) -> BabRecord& {
        return records[static_cast<std::size_t>(i)];
    };
    auto stmt = [&statements](BabIndex i) -> BabStatement& {
        return statements[static_cast<std::size_t>(i)];
    };

    const BabIndex firstRec = nRecords + 1;
    const BabIndex firstStmt = nStatements + 1;
    const BabIndex firstTok = nTokens + 1;
    if (firstRec == 1) {
        // A new file: none of the previous file's analysis state carries over.
        s.mbAtFileStart = true;
        s.mbInFormDefinition = false;
        s.mbInProcedure = false;
        s.IndentLevel = 0;
        s.directiveDepth = 0;
        BabResetTokenizerState();
    }

    // Leading comment lines, up to the code line.
    BabIndex codeRec = 0;
    for (;;) {
        if (!ReadRecordExtractTokens(input, tables)) {
            return;
        }
        const BabIndex r = nRecords > 0 && rec(nRecords).FirstToken == 0 ? nRecords - 1 : nRecords;
        const BabIndex lineRec = r;
        const BabToken& firstToken = tokens[static_cast<std::size_t>(rec(lineRec).FirstToken)];
        if (!IsClass(firstToken, TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT)) [[likely]] {
            codeRec = lineRec;
            break;
        }
        BabIndex t = rec(lineRec).FirstToken;
        const BabIndex stmtStart = nStatements + 1;
        while (t <= nTokens) {
            AnalyzeStatement(tokens, t, nTokens, statements, nStatements);
        }
        rec(lineRec).FirstStmt = stmtStart;
        rec(lineRec).LastStmt = nStatements;
        rec(lineRec).IndentLevel = s.IndentLevel;
        rec(lineRec).LevelBefore = s.IndentLevel;
        if (input.AtEnd()) {
            break;
        }
    }

    if (codeRec == 0) [[unlikely]] {
        // The input ended after comment lines: they are tied to the end record.
        for (BabIndex r = firstRec; r <= nRecords; ++r) {
            rec(r).IndentLevel = s.IndentLevel;
            rec(r).LevelBefore = s.IndentLevel;
            if (rec(r).FirstToken != 0) {
                rec(r).TiedTo = nRecords;
            }
        }
        return;
    }

    // Continuation lines.
    while ((tokens[static_cast<std::size_t>(nTokens)].FlagsOut & TOKEN_CONTINUED) != 0 &&
           !input.AtEnd()) {
        if (!ReadRecordExtractTokens(input, tables)) {
            return;
        }
    }
    const BabIndex lastLineRec = rec(nRecords).FirstToken == 0 ? nRecords - 1 : nRecords;

    const BabIndex stmtFirst = nStatements + 1;
    BabIndex t = rec(codeRec).FirstToken;
    while (t <= nTokens) {
        if (Traced && LogTracePackage) [[unlikely]] {
            AnalyzeStatement(tokens, t, nTokens, statements, nStatements);
        } else {
            AnalyzeOneStatement<Traced>(tokens, t, nTokens, statements, nStatements,
                                        s.mColonsUpTo);
        }
    }
    const BabIndex stmtLast = nStatements;

    rec(codeRec).FirstStmt = stmtFirst;
    rec(lastLineRec).LastStmt = stmtLast;
    if (lastLineRec != codeRec) [[unlikely]] {
        // Continuation lines: a line's first and last statement are those that begin and end
        // on it, else those of the line before or after.
        for (BabIndex r = codeRec + 1; r <= lastLineRec; ++r) {
            BabIndex found = 0;
            for (BabIndex si = stmtFirst; si <= stmtLast && found == 0; ++si) {
                const BabIndex ft = stmt(si).FirstToken;
                if (ft >= rec(r).FirstToken && ft <= rec(r).LastToken) {
                    found = si;
                }
            }
            rec(r).FirstStmt = found != 0 ? found : rec(r - 1).FirstStmt;
        }
        for (BabIndex r = lastLineRec - 1; r >= codeRec; --r) {
            BabIndex found = 0;
            for (BabIndex si = stmtLast; si >= stmtFirst && found == 0; --si) {
                const BabIndex lt = stmt(si).LastToken;
                if (lt >= rec(r).FirstToken && lt <= rec(r).LastToken) {
                    found = si;
                }
            }
            rec(r).LastStmt = found != 0 ? found : rec(r + 1).LastStmt;
        }
    }

    BabStatement& st = stmt(stmtFirst);
    if (st.Class == STMT_PROC_START) {
        stmt(firstStmt).Flags |= STMT_OPENS_PROCEDURE;
    }
    // Read only where a rare branch asks for it.
    const auto verbPiece = [&st, &tokens] {
        return st.Verb != 0 ? std::string_view(tokens[static_cast<std::size_t>(st.Verb)].Piece)
                            : std::string_view();
    };
    if (s.mbAtFileStart && !EqualsUpper(verbPiece(), "VERSION")) {
        s.mbAtFileStart = false;
    }

    // The level the line leaves is the net effect of all its statements; the line itself
    // stands at the level after the outdent of its first statement. A line of one statement
    // that is no directive, the most of them, takes the short way.
    const std::int16_t levelBefore = s.IndentLevel;
    std::int16_t lineLevel = s.IndentLevel;
    if (stmtFirst != stmtLast || IsDirective(st, tokens)) [[unlikely]] {
        lineLevel = LineLevels(s, statements, stmtFirst, stmtLast, tokens);
    } else if ((st.Flags & (STMT_INDENT_AFTER | STMT_OUTDENT)) != 0 || st.Class == STMT_PROC_START) {
        if ((st.Flags & STMT_OUTDENT) != 0) {
            Outdent(s, st, tokens);
        }
        lineLevel = s.IndentLevel;
        if ((st.Flags & STMT_INDENT_AFTER) != 0) {
            ++s.IndentLevel;
        } else if (st.Class == STMT_PROC_START) {
            s.IndentLevel = 0;
        }
    }

    for (BabIndex r = firstRec; r <= nRecords; ++r) {
        rec(r).IndentLevel = lineLevel;
        rec(r).LevelBefore = levelBefore;
        if (r < codeRec) {
            rec(r).TiedTo = codeRec;
        }
    }

    if (Traced && LogTracePackage) {
        LogRecords(records, firstRec, nRecords, nStatements - firstStmt + 1, nStatements,
                   nTokens - firstTok + 1, nTokens);
    }
}

} // namespace

namespace {

// Inline in BabParseRecord: the untraced parse passes through no call level of its own.
template <bool Traced>
[[gnu::always_inline]] inline void ParseAndMark(BabInputFile& input, BabTables& tables) {
    bab::RequireInitialized("BabParseRecord");
    bab::UnmarkTables();
    EnsureStatementRoom(tables.Statements);
    ParseRecord<Traced>(input, tables);
    if (input.AtEnd() || Status == STATUS_BAD_DATA) [[unlikely]] {
        std::vector<BabRecord>& records = tables.Records;
        std::vector<BabStatement>& statements = tables.Statements;
        std::vector<BabToken>& tokens = tables.Tokens;
        const BabIndex nRecords = tables.nRecords;
        const BabIndex nStatements = tables.nStatements;
        const BabIndex nTokens = tables.nTokens;
        // The file is complete: nothing of the one before may stay past its counts. Only
        // a complete file's tables are marked; those of a file left part-read are blanked
        // whole by the next file, which spares every other record the mark.
        bab::BlankStale(records, nRecords, statements, nStatements, tokens, nTokens);
        bab::MarkTables(records, nRecords, statements, nStatements, tokens, nTokens);
    }
}

} // namespace

namespace {

// Apart, so that the untraced call sets up no trace scope.
[[gnu::noinline, gnu::cold]] void ParseTraced(BabInputFile& input, BabTables& tables) {
    TraceScope trace(TraceCategory::Package, "BabParseRecord");
    ParseAndMark<true>(input, tables);
}

} // namespace

void BabParseRecord(BabInputFile& input, BabTables& tables) {
    // As in AnalyzeStatement, the trace scope only where the trace is on.
    if (LogTracePackage) [[unlikely]] {
        ParseTraced(input, tables);
        return;
    }
    ParseAndMark<false>(input, tables);
}

bool BabParseRecordsTo(BabInputFile& input, BabTables& tables, BabIndex wanted) {
    // The caller's loop over BabParseRecord, here so that a record costs one call level: the
    // parse is inline in it.
    for (;;) {
        if (LogTracePackage) [[unlikely]] {
            ParseTraced(input, tables);
        } else {
            ParseAndMark<false>(input, tables);
        }
        if (Status == STATUS_PAST_END) {
            // Nothing was left to read (an empty file): the blank record there is the end.
            Status = 0;
            Reason = 0;
            return true;
        }
        if (Status != 0) {
            return false;
        }
        // A record past the table reads as blank, as the end record does.
        if (tables.nRecords > 0) {
            const std::vector<BabRecord>& records = tables.Records;
            const auto last = static_cast<std::size_t>(tables.nRecords);
            if (last * sizeof(BabRecord) >= TableBytes(records) ||
                (records[last].FirstStmt == 0 && records[last].FirstToken == 0)) {
                return true;
            }
        }
        if (wanted != -1 && tables.nRecords >= wanted) {
            return false;
        }
    }
}

namespace {

// Digits only: the text without leading zeros ("0" for all zeros); otherwise empty.
std::string LineNumberValue(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return {};
        }
    }
    const std::size_t nz = text.find_first_not_of('0');
    return nz == std::string_view::npos ? std::string("0") : std::string(text.substr(nz));
}

} // namespace

bool BabIsLabelReferenced(const std::vector<BabToken>& tokens, BabIndex nTokens,
                          std::string_view label) {
    const std::string wanted = bab::Upper(label);
    const std::string wantedNumber = LineNumberValue(label);
    const BabIndex n = std::min<BabIndex>(nTokens, static_cast<BabIndex>(tokens.size()) - 1);
    for (BabIndex i = 1; i <= n; ++i) {
        const BabToken& t = tokens[static_cast<std::size_t>(i)];
        if (!IsClass(t, TOKEN_COMMENT_BLANK_LABEL, DETAIL_LABEL_REF)) {
            continue;
        }
        if (EqualsUpper(t.Piece, wanted)) {
            return true;
        }
        if (!wantedNumber.empty() && LineNumberValue(t.Piece) == wantedNumber) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> BabLabelReferences(const std::vector<BabToken>& tokens, BabIndex nTokens) {
    std::vector<std::string> labels;
    const BabIndex n = std::min<BabIndex>(nTokens, static_cast<BabIndex>(tokens.size()) - 1);
    for (BabIndex i = 1; i <= n; ++i) {
        const BabToken& t = tokens[static_cast<std::size_t>(i)];
        if (IsClass(t, TOKEN_COMMENT_BLANK_LABEL, DETAIL_LABEL_REF)) {
            labels.emplace_back(t.Piece);
        }
    }
    return labels;
}

std::int16_t BabIndentLevel() {
    return bab::S().IndentLevel;
}
bool BabAtFileStart() {
    return bab::S().mbAtFileStart;
}
bool BabInFormDefinition() {
    return bab::S().mbInFormDefinition;
}
bool BabInProcedure() {
    return bab::S().mbInProcedure;
}
bool BabInTypeBlock() {
    return bab::S().mbInTypeBlock;
}

} // namespace sprucer
