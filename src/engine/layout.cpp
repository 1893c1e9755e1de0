// Output layout of code and form records. The only place that rebuilds white space: every
// token keeps its text, and a line is only split, joined or re-spaced where that cannot
// change what the code means; where it could, the line is kept and the run log says why.
#include "engine/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/spell_bridge.h"
#include "language/basiclan.h"
#include "language/keywords.h"
#include "language/tokenizer.h"
#include "support/host.h"
#include "support/status.h"

namespace sprucer {
namespace {

// Visual Basic refuses a logical line with more line continuations than this.
constexpr int MAX_CONTINUATIONS_PER_LINE = 24;
constexpr std::string_view CONTINUATION_MARK = " _";
constexpr std::string_view END_IF_TEXT = "End If";
constexpr BabIndex NO_CUTOFF = INT_MAX;
constexpr std::size_t BLANK_RUN_LENGTH = 4096; // longer than any indentation or column in use

// Option values the layout tests.
constexpr int CONTINUATIONS_JOIN = 1;        // General.Continuations
constexpr int CODE_LINE_NO_INDENT = 1;       // Indentation.CodeLine
constexpr int CASE_ONE_LEVEL_IN = 0;         // Indentation.CaseStructure
constexpr int CASE_HALF_LEVEL_IN = 2;
constexpr int ELSE_HALF_LEVEL_IN = 1;        // Indentation.IfStructure
constexpr int STANDALONE_AS_READ = 0;        // Comments.StandAlone
constexpr int STANDALONE_COLUMN = 1;
constexpr int STANDALONE_REMOVE = 2;
constexpr int STANDALONE_NEXT_LEVEL = 3;
constexpr int STANDALONE_PRIOR_INDENT = 4;
constexpr int INLINE_COLUMN = 1;             // Comments.InLine
constexpr int INLINE_REMOVE = 2;
constexpr int WHITESPACE_INSERT = 2;         // WhiteSpace.Change

// ---- small text helpers -----------------------------------------------------------

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

[[gnu::always_inline]] inline bool EqNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view part) {
    return text.size() >= part.size() && EqNoCase(text.substr(0, part.size()), part);
}

// text against a literal in capitals or marks: a letter matches in either case with bit 5
// masked, a mark only itself, so text alone is folded and the literal's side costs nothing.
template <std::size_t N>
[[gnu::always_inline]] inline bool EqUpperLiteral(std::string_view text, const char (&word)[N]) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const char w = word[i];
        const bool letter = w >= 'A' && w <= 'Z';
        if (letter ? (text[i] & ~0x20) != w : text[i] != w) return false;
    }
    return true;
}

// The words are literals in capitals: their lengths are known here, so no call has to
// measure them, and a word of another length costs one comparison.
template <std::size_t... N>
[[gnu::always_inline]] inline bool IsAny(std::string_view text, const char (&... words)[N]) {
    return ((text.size() == N - 1 && EqUpperLiteral(text, words)) || ...);
}

// " As " anywhere, its letters in either case: four bytes are compared at once, the
// letters folded to small ones by bit 5 (only 'A'/'a' and 'S'/'s' fold onto those).
// Looked for from the end: a declaration's As clause is its last part.
bool ContainsAsClause(std::string_view text) {
    static constexpr char WANT[4] = {' ', 'a', 's', ' '};
    static constexpr char FOLD[4] = {0, 0x20, 0x20, 0};
    std::uint32_t want = 0;
    std::uint32_t fold = 0;
    std::memcpy(&want, WANT, sizeof want);
    std::memcpy(&fold, FOLD, sizeof fold);
    for (std::size_t i = text.size(); i >= sizeof want; --i) {
        std::uint32_t v = 0;
        std::memcpy(&v, text.data() + i - sizeof want, sizeof v);
        if ((v | fold) == want) return true;
    }
    return false;
}

std::string Blanks(long count) { return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' '); }
// Built when compiling: a view of it needs no guard of a static's first use.
struct BlankRunText {
    char text[BLANK_RUN_LENGTH];
    constexpr BlankRunText() : text() {
        for (char& c : text) c = ' ';
    }
};
constexpr BlankRunText BLANK_RUN_TEXT;

// count blanks as a view: of one shared run of blanks, or of spare for a longer one.
std::string_view BlankRun(long count, std::string& spare) {
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (n <= BLANK_RUN_LENGTH) return std::string_view(BLANK_RUN_TEXT.text, n);
    spare.assign(n, ' ');
    return spare;
}

// Blanks and tabs are tested in place: find_first_not_of looks each character up in its set.
std::size_t LeadingBlanks(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && (s[n] == ' ' || s[n] == '\t')) ++n;
    return n;
}

bool IsBlankText(std::string_view s) { return LeadingBlanks(s) == s.size(); }

// LeadingBlanks for a line being written, whose indentation is mostly many blanks: eight
// blanks are passed at a time before the characters are looked at one by one.
std::size_t LineIndentLength(std::string_view s) {
    constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020ULL;
    std::size_t n = 0;
    for (std::uint64_t v = 0; n + sizeof v <= s.size(); n += sizeof v) {
        std::memcpy(&v, s.data() + n, sizeof v);
        if (v != EIGHT_BLANKS) break;
    }
    return n + LeadingBlanks(s.substr(n));
}

bool IsBlankLine(std::string_view s) { return LineIndentLength(s) == s.size(); }

// Appends the white space or text of one token: mostly one character or a few.
inline void AppendPart(std::string& text, std::string_view part) {
    if (part.size() == 1) {
        text.push_back(part[0]);
    } else if (!part.empty()) {
        text.append(part.data(), part.size());
    }
}

std::string LeadingWhiteSpace(std::string_view s) { return std::string(s.substr(0, LeadingBlanks(s))); }

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string NormalNumber(std::string_view s) {
    std::size_t i = s.find_first_not_of('0');
    return i == std::string_view::npos ? std::string("0") : std::string(s.substr(i));
}

// ---- token and option shortcuts ---------------------------------------------------

BabToken& Tok(BabIndex t) { return gTokens[static_cast<std::size_t>(t)]; }
BabRecord& Rec(BabIndex r) { return gRecords[static_cast<std::size_t>(r)]; }
BabStatement& Stmt(BabIndex s) { return gStatements[static_cast<std::size_t>(s)]; }

bool IsClass(const BabToken& t, std::int16_t cls, std::int32_t detail) {
    return t.Class == cls && t.Detail == detail;
}
bool IsComment(const BabToken& t) { return IsClass(t, TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT); }
bool IsBlankToken(const BabToken& t) { return IsClass(t, TOKEN_COMMENT_BLANK_LABEL, DETAIL_BLANK); }
bool IsLabel(const BabToken& t) { return IsClass(t, TOKEN_COMMENT_BLANK_LABEL, DETAIL_LABEL); }
bool IsSeparator(const BabToken& t) { return IsClass(t, TOKEN_COLON, DETAIL_SEPARATOR); }
bool IsSignificant(const BabToken& t) {
    return t.Class != TOKEN_COMMENT_BLANK_LABEL && t.Class != TOKEN_COLON;
}
// A line number where a jump target may stand (after Then or Else): digits, so that a
// member of a With block (.Caption), which the analysis takes for a number, is none.
bool IsNumberLike(const BabToken& t) {
    return (IsClass(t, TOKEN_LITERAL, DETAIL_NUMBER) || IsLabel(t) ||
            IsClass(t, TOKEN_COMMENT_BLANK_LABEL, DETAIL_LABEL_REF)) &&
           IsDigits(t.Piece);
}
bool IsContinued(BabIndex record) {
    const BabRecord& r = Rec(record);
    return r.FirstToken != 0 && (Tok(r.LastToken).FlagsOut & TOKEN_CONTINUED) != 0;
}

int IA() { return Options.Indentation.IndentAmount; }
// The record being written lies inside a procedure; the last one ended its procedure.
// Per file, set by TrackProcedure.
bool mInProcedure = false;
bool mLeavingProcedure = false;
// For each #If open, whether it stands at the margin (it was written outside procedures):
// its #Else and #End If stand with it, also where a procedure header lies between them.
std::vector<bool> mDirectivesAtMargin;
bool mDirectiveClosed = false; // the last record was an #End If
// Levels a code line stands in besides its block level: the base lines of a procedure's
// body; outside procedures, the lines of the declarations section stand where its
// declaration lines do, so that an Enum's members stand one level in from it.
int BaseExtra() {
    const auto& ind = Options.Indentation;
    return (mInProcedure ? ind.BaseLines : ind.Declarations) ? 1 : 0;
}

// ---- state kept between calls (per file unless said otherwise) ---------------------

LayoutBeforeFirstLine gBeforeFirstLine; // for the whole run
bool mBeforeFirstLineDone = false;      // per sbOutputSourceRecord call
bool mNoContinuationsWarned = false;
int mUsesErl = -1; // -1 not yet looked at; else what ErlKeepsLineNumbers returns
bool mErlWarned = false;
bool mLabelRefsBuilt = false;
std::unordered_set<std::string> mNumericLabelRefs;
long mSplitIfIndent = 0; // indentation of the If line being split
// Indentation of the split single-line Ifs around it, outermost first: a single-line If in
// a part of another is split too, and each gets its End If, the innermost first.
std::vector<long> mOuterSplitIfIndents;
// The last part of the split If asks for a blank line after it: the End If gets one before it.
bool mSplitIfBlankBefore = false;
bool mLastRecordSplit = false; // per sbOutputSourceRecord call
long mStatementIndent = 0; // indentation of the first line of the last code statement
// Line continuations of the statement being written, whose lines are written one call each:
// all it was read with, counted at its first line, and those inserted since. Visual Basic
// takes at most MAX_CONTINUATIONS_PER_LINE in one statement.
int mStatementContinuations = 0;
bool mContinuationLimitWarned = false; // once a statement
// Lines the layout wrote itself during the current sbOutputSourceRecord call: split-off
// parts, inserted continuation lines, labels and comments moved off their line.
int mLayoutLines = 0;
// None of the options that act on a later token of a line is on, spelling aside: that one
// the spelling dialog may switch off during the file.
bool mPlainLaterOptions = false;
// Nor any option that splits, joins or drops anything of a record: each record is its
// indentation and its own text (spelling aside, as above).
bool mPlainRecords = false;
// Tests set this to send every record the long way, to compare the two.
bool gPlainLaneOff = false; // for the whole run

void ResetFileLayoutState() {
    mCaseDepth = 0;
    mInProcedure = false;
    mLeavingProcedure = false;
    mDirectivesAtMargin.clear();
    mDirectiveClosed = false;
    mNoContinuationsWarned = false;
    mUsesErl = -1;
    mErlWarned = false;
    mLabelRefsBuilt = false;
    mNumericLabelRefs.clear();
    mSplitIfIndent = 0;
    mOuterSplitIfIndents.clear();
    mSplitIfBlankBefore = false;
    mStatementIndent = 0;
    mStatementContinuations = 0;
    mContinuationLimitWarned = false;
    const auto& g = Options.General;
    const auto& comments = Options.Comments;
    mPlainLaterOptions = !g.SplitMultiLines && !g.SplitIfs && !g.SplitConsts && !g.SplitDeclarations &&
                         !g.AlignAs && !g.InsertContinuations && comments.InLine != INLINE_COLUMN &&
                         comments.InLine != INLINE_REMOVE;
    mPlainRecords = mPlainLaterOptions && !g.NextVariable && !g.KillNumericLabels && !g.SplitLabels &&
                    g.Continuations != CONTINUATIONS_JOIN;
}

[[gnu::cold]] void Warn(const std::string& what, std::string_view line) {
    std::string text = "WARNING: ";
    text += what;
    text += ": ";
    text += line;
    text += " Procedure: ";
    text += mCurProc;
    sbLogWrite(text);
}

// Writes one line the layout completed; runs the driver's hook before the first of a call.
bool Emit(std::string_view line) {
    if (!mBeforeFirstLineDone) {
        mBeforeFirstLineDone = true;
        if (gBeforeFirstLine) gBeforeFirstLine();
        if (Status != 0) return false;
    }
    ++mLayoutLines;
    sbDoEmitLine(line);
    return Status == 0;
}

// ---- tabs ---------------------------------------------------------------------------

// White space of a kept token: one lone tab becomes TabWidth blanks, other white space one
// blank a character; "leave tabs" writes it exactly as read.
std::string_view TabbedWhiteSpace(std::string_view ws, std::string& spare) {
    if (Options.Program.TabWidth == TAB_WIDTH_ASK) {
        Options.Program.TabWidth = static_cast<std::int16_t>(CurrentHost().AskTabWidth());
    }
    const int width = Options.Program.TabWidth;
    if (width == TAB_WIDTH_KEEP_TABS) return ws;
    if (ws.size() == 1 && width >= 0 && width != TAB_WIDTH_ASK) return BlankRun(width, spare);
    return BlankRun(static_cast<long>(ws.size()), spare);
}

inline bool HasNoTab(std::string_view ws) {
    return ws.size() == 1 ? ws[0] != '\t' : ws.find('\t') == std::string::npos;
}

// White space without a tab, the most of it, stays as it is.
inline std::string_view ConvertedWhiteSpace(std::string_view ws, std::string& spare) {
    return HasNoTab(ws) ? ws : TabbedWhiteSpace(ws, spare);
}

std::string ConvertWhiteSpace(std::string_view ws) {
    std::string spare;
    return std::string(ConvertedWhiteSpace(ws, spare));
}

} // namespace

bool sbCommentContinues(std::string_view body) {
    return Options.Dialect.Current != DIALECT_VB3 && BabEndsInContinuationMark(body);
}

namespace {

void TrimTrailingBlanks(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

// ---- line numbers -------------------------------------------------------------------

// On [Local] Error GoTo a label: Erl may report the line numbers of the whole module then.
bool FileHasErrorHandler() {
    for (BabIndex t = 1; t + 3 <= nTokens; ++t) {
        if (!IsAny(Tok(t).Piece, "ON")) continue;
        BabIndex e = t + 1;
        if (IsAny(Tok(e).Piece, "LOCAL")) ++e;
        if (e + 2 <= nTokens && IsAny(Tok(e).Piece, "ERROR") && IsAny(Tok(e + 1).Piece, "GOTO") &&
            Tok(e + 2).Piece != "0") {
            return true;
        }
    }
    return false;
}

// Why Erl keeps the line numbers: 0 it does not, 1 the module reads Erl, 2 it has an error
// handler and another file of the set reads Erl (a shared handler may report them).
int ErlKeepsLineNumbers() {
    if (mUsesErl < 0) {
        mUsesErl = 0;
        for (BabIndex t = 1; t <= nTokens; ++t) {
            if (IsAny(Tok(t).Piece, "ERL")) {
                mUsesErl = 1;
                break;
            }
        }
        if (mUsesErl == 0 && gFileSetReadsErl && FileHasErrorHandler()) mUsesErl = 2;
    }
    return mUsesErl;
}

bool NumericLabelReferenced(std::string_view label) {
    if (!mLabelRefsBuilt) {
        mLabelRefsBuilt = true;
        for (const std::string& ref : BabLabelReferences(gTokens, nTokens)) {
            if (IsDigits(ref)) mNumericLabelRefs.insert(NormalNumber(ref));
        }
    }
    return mNumericLabelRefs.count(NormalNumber(label)) != 0;
}

// The first token after label t (and its colon): a name followed by a colon there would
// read as a label of its own once it starts the line (10  ClearAll: n = 0).
BabIndex AfterLabel(BabIndex t, BabIndex last) {
    BabIndex next = t + 1;
    if (next <= last && Tok(next).Class == TOKEN_COLON) ++next;
    return next;
}
bool ReadsAsLabel(BabIndex t, BabIndex last) {
    return t + 1 <= last && (Tok(t).Class == TOKEN_WORD || IsLabel(Tok(t))) && Tok(t + 1).Class == TOKEN_COLON;
}

// Whether tokens from..last hold more than blanks; a comment counts only with comments.
bool SomethingFollows(BabIndex from, BabIndex last, bool comments) {
    for (BabIndex t = from; t <= last; ++t) {
        const BabToken& tok = Tok(t);
        if (!IsBlankToken(tok) && (comments || !IsComment(tok))) return true;
    }
    return false;
}

// A line number may go only when nothing jumps to it and Erl cannot report it. quiet: no
// warning for one that stays (asked again later, where the warning is written).
bool MayKillLineNumber(BabIndex t, BabIndex recordFirst, BabIndex last, bool quiet = false) {
    const BabToken& tok = Tok(t);
    if (!Options.General.KillNumericLabels || !IsLabel(tok) || !IsDigits(tok.Piece)) return false;
    if (t != recordFirst || (tok.FlagsMisc & TOKEN_FIRST_OF_STATEMENT) == 0) return false;
    if (NumericLabelReferenced(tok.Piece)) return false;
    if (ReadsAsLabel(AfterLabel(t, last), last)) {
        if (!quiet) Warn("Line number kept, the statement after it would read as a label", tok.Piece);
        return false;
    }
    if (const int erl = ErlKeepsLineNumbers(); erl != 0) {
        if (!quiet && !mErlWarned) {
            mErlWarned = true;
            Warn(erl == 1 ? "Line numbers kept, the module uses Erl"
                          : "Line numbers kept for its error handler, another module uses Erl",
                 tok.Piece);
        }
        return false;
    }
    return true;
}

// Whether line number t stays only because the statement after it would read as a label:
// split off at its colon, it would not, and the next run would drop the number. Such a line
// is kept whole instead.
bool LineNumberKeptForLabel(BabIndex t, BabIndex last) {
    const BabToken& tok = Tok(t);
    if (!Options.General.KillNumericLabels || !IsLabel(tok) || !IsDigits(tok.Piece)) return false;
    if ((tok.FlagsMisc & TOKEN_FIRST_OF_STATEMENT) == 0 || NumericLabelReferenced(tok.Piece)) return false;
    return ReadsAsLabel(AfterLabel(t, last), last) && ErlKeepsLineNumbers() == 0;
}

// ---- spelling -----------------------------------------------------------------------

// The corrected text is taken only when it is still the same kind of token.
[[gnu::cold]] void SpellCheckToken(std::string& piece, const std::string& title, bool literal) {
    std::string checked = piece;
    sbSpellCheckIt(checked, title);
    if (checked == piece) return;
    bool ok = checked.find_first_of("\r\n") == std::string::npos;
    if (literal) {
        ok = ok && checked.size() >= 2 && checked.front() == '"' && checked.back() == '"';
        for (std::size_t i = 1; ok && i + 1 < checked.size(); ++i) {
            if (checked[i] == '"') {
                if (checked[i + 1] != '"' || i + 2 >= checked.size()) ok = false;
                ++i;
            }
        }
    } else if (ok) {
        ok = (!piece.empty() && piece[0] == '\'' && !checked.empty() && checked[0] == '\'') ||
             (StartsWithNoCase(piece, "REM") && StartsWithNoCase(checked, "REM"));
    }
    if (ok) {
        piece = std::move(checked);
    } else {
        Warn("Spelling correction not taken, it would change the code", piece);
    }
}

// ---- Type blocks ----------------------------------------------------------------------

// Members of a Type block count as declarations so that As alignment applies to them.
[[gnu::cold]] void ReclassifyTypeBlock(BabIndex from) {
    for (BabIndex r = from; r <= nRecords && Rec(r).FirstToken != 0; ++r) {
        const BabRecord& rec = Rec(r);
        BabStatement& st = Stmt(rec.FirstStmt);
        if (st.Class == STMT_PLAIN) {
            st.Class = STMT_DECLARATION;
            st.Detail = DECL_TYPE_MEMBER;
        }
        if (r > from && rec.FirstToken < rec.LastToken && IsAny(Tok(rec.FirstToken).Piece, "END") &&
            IsAny(Tok(rec.FirstToken + 1).Piece, "TYPE")) {
            break;
        }
    }
}

// ---- the line being built ---------------------------------------------------------------

// State of one output line group: a record, or a record with the records joined to it.
struct LineState {
    bool isDecl = false;
    bool isDeclare = false;
    bool isConst = false;
    bool isIf = false;
    bool isNext = false;
    bool splitHere = false;
    int parens = 0;
    BabIndex prev = 0; // previous token, 0 none

    BabIndex nextVarDrop = 0; // the single loop variable after Next
    BabIndex cutoff = NO_CUTOFF; // no line may start at a token beyond this
    bool noSplits = false;       // keep the line's statements together
    bool ifSingleLine = false;
    bool ifSplittable = false;
    BabIndex thenTok = 0;
    bool elseOnOwnLine = false;
    bool forceBlank = false;     // the next appended token needs a blank before it
    bool endSelectDone = false;
    int continuations = 0;       // line continuations of the logical line, kept and inserted
    int levelAfter = 0;          // block level after the last statement begun on the line
    BabIndex lineStmt = 0;       // first statement of the line being written
    BabIndex levelsFrom = 0;     // first token of the line whose three levels above are due, 0 none
    BabIndex levelsRecord = 0;
    bool directive = false; // a conditional-compilation or Attribute line
    BabIndex planLast = 0;       // last token of the line group, and whether it goes on
    bool planContinued = false;
    long contIndent = -1;        // indentation of inserted continuation lines, for the whole group
    bool ownContinuationLine = false; // a continuation record written as a line of its own
    bool continuationInserted = false; // the line being written follows an inserted " _"
    long brokenIndent = 0;       // with it: the indentation of the line first broken
    std::size_t unbreakableSize = 0; // the line, this long, has no place for a break (0: not known)
    bool partsSplit = false;     // statements were split off: partStart/partEnd tell the last
    bool partStart = false;
    bool partEnd = false;
    bool commentKeptWarned = false;
    bool declSplitWarned = false;
    bool noDeclSplits = false;   // a continued declaration that is not joined stays whole
    bool hasLabelIndent = false; // a label was split off: its white space starts the line
    int ifPartDepth = 0;         // blocks the statements of a split If's part opened so far
    BabIndex prefixFirst = 0;    // the tokens gLinePrefix was taken from (while it is not empty)
    BabIndex prefixLast = 0;
    bool commentAlone = false;   // a line number went and left a comment alone on the line
};

// The text of a line group the long way needs, kept from call to call so that a record
// makes no strings of its own: the declaration prefix a split repeats (set at the start of
// each long way), and the white space of a label split off (read only with hasLabelIndent).
std::string gLinePrefix;  // for the whole run
std::string gLabelIndent; // for the whole run

bool AttributeLineFollows(BabIndex n) {
    return n < nRecords && Rec(n + 1).FirstToken != 0 && IsAny(Tok(Rec(n + 1).FirstToken).Piece, "ATTRIBUTE");
}

// Whether record n is text of a comment continued from the records before it: a comment
// ending in " _" takes the next line with it, and that one the next if it ends so too.
bool IsCommentContinuation(BabIndex n) {
    for (BabIndex r = n - 1; r >= 1; --r) {
        const BabRecord& rec = Rec(r);
        if (rec.FirstToken == 0) return false;
        const BabToken& last = Tok(rec.LastToken);
        if (IsComment(last)) return sbCommentContinues(last.Piece);
        if (!IsContinued(r) && last.Piece != "_") return false;
        // Ends in " _" as code: it belongs to a comment only if it is itself comment text.
    }
    return false;
}

BabIndex GroupLastRecord(BabIndex n, bool join) {
    BabIndex r = n;
    while (join && IsContinued(r) && r < nRecords && Rec(r + 1).FirstToken != 0) ++r;
    return r;
}

// Length of record r without the white space before its first token, a tab in white space
// counted as the blanks it may become.
std::size_t TrimmedLength(BabIndex r) {
    const BabRecord& rec = Rec(r);
    const std::size_t tab = Options.Program.TabWidth > 1 ? static_cast<std::size_t>(Options.Program.TabWidth) : 1;
    std::size_t len = 0;
    for (BabIndex t = rec.FirstToken; t <= rec.LastToken; ++t) {
        if (t != rec.FirstToken) {
            const std::string_view ws = Tok(t).WhiteSpaceLeft;
            len += ws == "\t" ? tab : ws.size();
        }
        len += Tok(t).Piece.size();
    }
    return len;
}

bool IsIfStart(BabIndex t, BabIndex lineFirst) {
    if (!IsAny(Tok(t).Piece, "IF")) return false;
    if (t > lineFirst && IsAny(Tok(t - 1).Piece, "END", "#")) return false;
    return true;
}

// A block If written on one line with separators (If a Then: b: End If): its End If
// closes it, so it is no single-line If and takes no End If of its own.
bool ClosesOwnBlockIf(const LineState& ls, BabIndex last) {
    const BabIndex after = ls.thenTok + 1;
    if (after > last || !IsSeparator(Tok(after))) return false;
    const BabIndex end = ls.cutoff < last ? ls.cutoff : last;
    for (BabIndex t = after + 1; t < end; ++t) {
        if ((Tok(t).FlagsMisc & TOKEN_FIRST_OF_STATEMENT) != 0 && IsAny(Tok(t).Piece, "END") &&
            IsAny(Tok(t + 1).Piece, "IF")) {
            return true;
        }
    }
    return false;
}

// An If whose Then a separator follows directly (If a Then: ...).
bool IsSeparatedThenIf(BabIndex ifTok, BabIndex last) {
    for (BabIndex t = ifTok + 1; t <= last && !IsSeparator(Tok(t)); ++t) {
        if (IsAny(Tok(t).Piece, "THEN")) return t + 1 <= last && IsSeparator(Tok(t + 1));
    }
    return false;
}

bool HasColon(BabIndex first, BabIndex last) {
    for (BabIndex t = first; t <= last; ++t) {
        if (Tok(t).Class == TOKEN_COLON) return true;
    }
    return false;
}

// Whether tokens up to last end in a Rem after a separator (x: Rem note): split off, the Rem
// would be a stand-alone comment line, which a single-line If's part has no place for.
bool EndsInSeparatedRem(BabIndex last) {
    BabIndex t = last;
    while (t > 1 && IsBlankToken(Tok(t))) --t;
    if (t <= 1 || !IsComment(Tok(t)) || !StartsWithNoCase(Tok(t).Piece, "REM")) return false;
    --t;
    while (t > 1 && IsBlankToken(Tok(t))) --t;
    return IsSeparator(Tok(t));
}

// Decides before the first token where this line may be split without changing its meaning.
void PlanLine(LineState& ls, BabIndex first, BabIndex last, bool continuedBeyond) {
    // One pass finds what the rules below look at: the colons, the first If after the first
    // token, the first Then, the block Ifs closed on the line, and the first Else after the
    // Then (and before a nested If) that keeps a single-line If whole. Only the words
    // If, End, Then and Else matter, told apart by their length first.
    const BabIndex entryCutoff = ls.cutoff;
    bool colon = false; // only a colon can make a part read as a label
    BabIndex firstIf = 0;
    BabIndex thenTok = 0;
    int opened = 0;
    int closed = 0;
    bool separatedIfs = true;
    const char* elseWhy = nullptr;
    const BabToken* const tokens = gTokens.data();
    for (BabIndex t = first; t <= last; ++t) {
        const BabToken& tok = tokens[static_cast<std::size_t>(t)];
        const std::string_view p = tok.Piece;
        colon |= tok.Class == TOKEN_COLON;
        if (p.size() - 2 > 2) continue;
        switch (p.size()) {
        case 2:
            if (IsIfStart(t, first)) {
                if (t > first && firstIf == 0) firstIf = t;
                if (ls.isIf && separatedIfs) {
                    if (IsSeparatedThenIf(t, last)) {
                        ++opened;
                    } else {
                        separatedIfs = false;
                    }
                }
            }
            break;
        case 3:
            if ((tok.FlagsMisc & TOKEN_FIRST_OF_STATEMENT) != 0 && IsAny(p, "END") && t < last &&
                IsAny(Tok(t + 1).Piece, "IF")) {
                ++closed;
            }
            break;
        case 4:
            if (thenTok == 0) {
                if (t > first && IsAny(p, "THEN")) thenTok = t;
            } else if (elseWhy == nullptr && IsAny(p, "ELSE") &&
                       (entryCutoff != NO_CUTOFF ? t <= entryCutoff : firstIf == 0)) {
                if (t + 1 <= last && IsNumberLike(Tok(t + 1))) {
                    elseWhy = "If not split, its Else part is a line number";
                } else if (Tok(t - 1).Class == TOKEN_COLON) {
                    elseWhy = "If not split, its Else follows a colon";
                }
            }
            break;
        default:
            break;
        }
    }
    // A line of block Ifs only, each closed on the line by its own End If
    // (If a Then: If b Then: c: End If: End If): every statement may go on a line of its own.
    if (tokens[static_cast<std::size_t>(first)].Class == TOKEN_COLON) colon = HasColon(first + 1, last);
    const bool blockIfs = ls.isIf && separatedIfs && opened > 0 && opened == closed;
    if (!blockIfs && ls.cutoff == NO_CUTOFF && firstIf != 0) ls.cutoff = firstIf;
    std::string why;
    if (ls.isIf && !blockIfs) {
        if (thenTok != 0) ls.thenTok = thenTok;
        for (BabIndex t = ls.thenTok + 1; ls.thenTok != 0 && t <= last; ++t) {
            if (IsSignificant(Tok(t))) {
                ls.ifSingleLine = true;
                break;
            }
        }
        if (ls.ifSingleLine && ClosesOwnBlockIf(ls, last)) ls.ifSingleLine = false;
        if (ls.ifSingleLine) {
            ls.ifSplittable = true;
            if (continuedBeyond) {
                ls.ifSplittable = false;
                why = "If not split, it is continued on the next line";
            } else if (ls.thenTok + 1 <= last && IsNumberLike(Tok(ls.thenTok + 1))) {
                ls.ifSplittable = false;
                why = "If not split, its Then part is a line number";
            }
            // An Else after a nested If that has one already belongs to the outer If: the
            // nested If, on a line of its own, would take it (If a Then If b Then x Else y Else z).
            if (ls.ifSplittable && ls.cutoff != NO_CUTOFF) {
                int ifs = 0;
                int elses = 0;
                for (BabIndex t = ls.cutoff; t <= last; ++t) {
                    if (IsIfStart(t, first)) ++ifs;
                    if (IsAny(Tok(t).Piece, "ELSE")) ++elses;
                }
                if (elses > ifs) {
                    ls.ifSplittable = false;
                    why = "If not split, an Else after its nested If belongs to it";
                }
            }
            // A block If inside it, closed on the line (If a Then If b Then: c: End If), is
            // no part a split could put on a line of its own: a second run would split it.
            if (ls.ifSplittable && firstIf != 0 && ls.cutoff == firstIf && IsSeparatedThenIf(firstIf, last)) {
                ls.ifSplittable = false;
                why = "If not split, the If inside it is a block If";
            }
            if (ls.ifSplittable && EndsInSeparatedRem(last)) {
                ls.ifSplittable = false;
                why = "If not split, a Rem after a separator ends it";
            }
            if (thenTok != 0) {
                if (ls.ifSplittable && elseWhy != nullptr) {
                    ls.ifSplittable = false;
                    why = elseWhy;
                }
            }
            const BabIndex end = ls.cutoff < last ? ls.cutoff : last;
            for (BabIndex t = ls.thenTok + 1; thenTok == 0 && ls.ifSplittable && t <= end; ++t) {
                if (!IsAny(Tok(t).Piece, "ELSE")) continue;
                if (t + 1 <= last && IsNumberLike(Tok(t + 1))) {
                    ls.ifSplittable = false;
                    why = "If not split, its Else part is a line number";
                } else if (Tok(t - 1).Class == TOKEN_COLON) {
                    ls.ifSplittable = false;
                    why = "If not split, its Else follows a colon";
                }
            }
            if (!Options.General.SplitIfs) why.clear();
        }
    }
    // A name followed by a colon at the start of a line reads as a label.
    const BabIndex end = ls.cutoff < last ? ls.cutoff : last;
    for (BabIndex t = first + 1; colon && t <= end && !ls.noSplits; ++t) {
        if (t + 1 > last || Tok(t + 1).Class != TOKEN_COLON) continue;
        const BabToken& before = Tok(t - 1);
        const BabToken& tok = Tok(t);
        if (!(IsSeparator(before) || IsAny(before.Piece, "THEN", "ELSE"))) continue;
        if (!(tok.Class == TOKEN_WORD || IsLabel(tok))) continue;
        const bool colonSplitsOff = Options.General.SplitMultiLines && IsSeparator(Tok(t + 1)) &&
                                    t + 2 <= last && t + 2 <= ls.cutoff;
        if (!colonSplitsOff) ls.noSplits = true;
    }
    const bool wouldSplit = Options.General.SplitMultiLines ||
                            (Options.General.SplitIfs && ls.isIf && ls.ifSingleLine);
    if (why.empty() && ls.noSplits && wouldSplit) why = "Line not split, a part of it would read as a label";
    if (!why.empty()) {
        std::string line;
        for (BabIndex t = first; t <= last; ++t) {
            if (t != first) line += Tok(t).WhiteSpaceLeft;
            line += Tok(t).Piece;
        }
        Warn(why, line);
    }
    if (ls.isIf && ls.ifSingleLine && !ls.ifSplittable) ls.noSplits = true;
}

// A single-line If that begins a part of the split single-line If around it (If a Then
// If b Then c, ... Else If b Then c) is planned as a line of its own, so that it is split
// now, as a second run would split it; its lines stand at indent, the part's indentation.
// Returns whether it is split. One that is not keeps the rest of the line whole, as it
// would on a line of its own: the Elses after it are its own.
bool PlanNestedIf(LineState& ls, BabIndex t, long indent) {
    const LineState outer = ls;
    ls.cutoff = NO_CUTOFF;
    ls.thenTok = 0;
    ls.ifSingleLine = ls.ifSplittable = ls.elseOnOwnLine = false;
    PlanLine(ls, t, ls.planLast, ls.planContinued);
    if (ls.ifSingleLine && ls.ifSplittable && !ls.noSplits) {
        mOuterSplitIfIndents.push_back(mSplitIfIndent);
        mSplitIfIndent = indent;
        return true;
    }
    ls = outer;
    ls.noSplits = true;
    return false;
}

// The single loop variable after Next, or 0 when there are none or several.
BabIndex SingleNextVariable(BabIndex nextTok, BabIndex last) {
    BabIndex found = 0;
    for (BabIndex t = nextTok + 1; t <= last; ++t) {
        const BabToken& tok = Tok(t);
        if (IsSeparator(tok) || IsAny(tok.Piece, "ELSE")) break; // a split If's Else ends it too
        if (!IsSignificant(tok)) continue;
        if (found != 0 || tok.Class != TOKEN_WORD) return 0;
        found = t;
    }
    return found;
}

// VERSION and Attribute start a header line, unless they are a variable (Version = App.Major)
// or a member of a Type (Version As Integer).
bool IsHeaderWordAt(BabIndex t) {
    if (!IsAny(Tok(t).Piece, "ATTRIBUTE", "VERSION")) return false;
    return t >= nTokens || !IsAny(Tok(t + 1).Piece, "=", ".", "(", "AS");
}
// Asked of every line's first token: the length alone rules most out without a call.
inline bool IsHeaderWord(BabIndex t) {
    const std::size_t size = Tok(t).Piece.size();
    return (size == 9 || size == 7) && IsHeaderWordAt(t);
}

// A word's length and upper-case initial as one number: the words FirstTokenRules knows
// differ in it, but for two pairs.
constexpr std::size_t SizeInitial(std::size_t size, char initial) {
    return size * 256 + static_cast<unsigned char>(initial);
}
constexpr std::size_t SizeInitial(std::string_view word) { return SizeInitial(word.size(), word[0]); }

// The first words whose indentation differs from a plain statement's, as FirstTokenRules
// finds them: the plain lane's indentation then needs no word compared again.
enum class FirstWord : std::uint8_t { OTHER, AT_MARGIN, END, SELECT, CASE, ELSE };

constexpr std::size_t LONGEST_FIRST_RULE_WORD = std::string_view("ATTRIBUTE").size();

// Whether the End at token t (last: the line's last token) closes a block: a bare End
// statement ends the program and closes nothing.
bool EndsBlock(BabIndex t, BabIndex last) {
    // "End _" / "Property": the word after the continuation mark goes with the End.
    const bool wordFollows = t < last || ((Tok(t).FlagsOut & TOKEN_CONTINUED) != 0 && t < nTokens);
    return wordFollows && IsAny(Tok(t + 1).Piece, "IF", "SELECT", "WITH", "TYPE", "ENUM", "SUB", "FUNCTION", "PROPERTY");
}

[[gnu::always_inline]] inline FirstWord FirstTokenRules(LineState& ls, BabIndex t, BabIndex last) {
    const std::string_view p = Tok(t).Piece;
    // Most lines start with a name or a comment: length and initial rule out the most of them
    // and leave one word to compare, two at most.
    // No word below is longer than Attribute: a longer name needs no look at its initial.
    if (p.empty() || p.size() > LONGEST_FIRST_RULE_WORD) return FirstWord::OTHER;
    FirstWord word = FirstWord::OTHER;
    // The prefix the declaration split repeats is taken only on the long way.
    const auto decl = [&ls](bool isConst) {
        ls.isDecl = true;
        ls.isConst = isConst;
    };
    switch (SizeInitial(p.size(), UpperAscii(p[0]))) {
    case SizeInitial("GLOBAL"): case SizeInitial("DIM"): case SizeInitial("PUBLIC"): case SizeInitial("PRIVATE"):
        if (IsAny(p, "GLOBAL", "DIM", "PUBLIC", "PRIVATE")) decl(false);
        break;
    case SizeInitial("STATIC"): // and SELECT
        if (IsAny(p, "STATIC")) {
            decl(false);
        } else if (IsAny(p, "SELECT")) {
            mBlockStart = true;
            word = FirstWord::SELECT;
        }
        break;
    case SizeInitial("CONST"):
        if (IsAny(p, "CONST")) decl(true);
        break;
    case SizeInitial("DECLARE"):
        if (IsAny(p, "DECLARE")) ls.isDeclare = true;
        break;
    case SizeInitial("SUB"): case SizeInitial("FUNCTION"): case SizeInitial("PROPERTY"):
        if (IsAny(p, "SUB", "FUNCTION", "PROPERTY")) {
            mBlockStart = true;
            word = FirstWord::AT_MARGIN;
        }
        break;
    case SizeInitial("VERSION"): case SizeInitial("ATTRIBUTE"):
        if (IsHeaderWord(t)) {
            mHeaderLine = true;
            word = FirstWord::AT_MARGIN;
        }
        break;
    case SizeInitial("OPTION"):
        if (IsAny(p, "OPTION")) word = FirstWord::AT_MARGIN;
        break;
    case SizeInitial("END"): case SizeInitial("LOOP"):
        if (IsAny(p, "END")) {
            mBlockEnd = EndsBlock(t, last);
            word = FirstWord::END;
        } else if (IsAny(p, "LOOP")) {
            mBlockEnd = true;
        }
        break;
    case SizeInitial("CASE"):
        if (IsAny(p, "CASE")) word = FirstWord::CASE;
        break;
    case SizeInitial("ELSE"): case SizeInitial("ELSEIF"):
        if (IsAny(p, "ELSE", "ELSEIF")) word = FirstWord::ELSE;
        break;
    case SizeInitial("IF"):
        if (IsAny(p, "IF")) {
            ls.isIf = true;
            mInIf = true;
            mBlockStart = true;
        }
        break;
    case SizeInitial("NEXT"):
        if (IsAny(p, "NEXT")) {
            mBlockEnd = true;
            ls.isNext = true;
        }
        break;
    case SizeInitial("WITH"): // and WEND
        if (IsAny(p, "WITH")) {
            mBlockStart = true;
        } else if (IsAny(p, "WEND")) {
            mBlockEnd = true;
        }
        break;
    case SizeInitial("WHILE"): case SizeInitial("DO"): case SizeInitial("FOR"):
        if (IsAny(p, "WHILE", "DO", "FOR")) mBlockStart = true;
        break;
    default:
        break;
    }    return word;
}

// FirstTokenRules for a line looked at before it is written: the writing keeps its own copy.
[[gnu::noinline]] FirstWord FirstTokenRulesAside(LineState& ls, BabIndex t, BabIndex last) {
    return FirstTokenRules(ls, t, last);
}

long HalfLevelIn(long indent) {
    return std::lrint(static_cast<double>(indent) + static_cast<double>(IA()) / 2.0);
}

// Code lines without indentation stay so when split off a single-line If, as they will be
// when sprucing the result again.
bool NoCodeIndent() {
    return !Options.Indentation.AsIs && Options.Indentation.CodeLine == CODE_LINE_NO_INDENT;
}

// The Then and Else parts of a split single-line If stand one level in from the If.
long SplitIfPartIndent() { return NoCodeIndent() ? 0 : mSplitIfIndent + IA(); }

// The Else of a split single-line If stands where the Else of the same block If would, so
// that sprucing the result again changes nothing.
long SplitElseIndent() {
    if (NoCodeIndent()) return mPrevIndent = 0;
    long indent = mSplitIfIndent;
    if (Options.Indentation.IfStructure == ELSE_HALF_LEVEL_IN) indent = HalfLevelIn(indent);
    mPrevIndent = static_cast<std::int16_t>(indent);
    return indent;
}

// The block level of a record. The analysis gives a line the level that all the statements
// before it leave, so a statement split off a line and the lines after it agree with it.
long Level(const BabRecord& rec) {
    return rec.IndentLevel > 0 ? rec.IndentLevel : 0;
}

// The level of a label split off its statement: where the next run puts a line of it alone,
// the level the lines before leave (a closer with no block to close moves nothing there).
long LabelLevel(const BabRecord& rec) {
    return rec.LevelBefore > 0 ? rec.LevelBefore : 0;
}

// The statement that token t of record n belongs to. A statement continued onto the next
// record is that record's last one, not n's.
BabIndex StatementOf(BabIndex t, BabIndex n) {
    BabIndex s = Rec(n).LastStmt;
    while (s < nStatements && Stmt(s + 1).FirstToken != 0 && Stmt(s + 1).FirstToken <= t) ++s;
    while (s > 1 && Stmt(s).FirstToken > t) --s;
    return s;
}

// Whether the lines after the statement, on a line of its own, stand one level deeper. The
// analysis clears the mark of a block If that statements follow on its line and that the
// line does not close ("If a Then: b", a single-line If as read), so the keyword decides
// there.
bool OpensBlock(const BabStatement& st) {
    if ((st.Flags & STMT_INDENT_AFTER) != 0) return true;
    if (st.Class == STMT_COMMENT || st.Class == STMT_BLANK || st.Verb == 0) return false;
    const BabToken& verb = Tok(st.Verb);
    if (!verb.IsKeyWord || verb.pKeyWord == 0 || !BabKeyWordAt(verb.pKeyWord).Indent) return false;
    if (IsAny(verb.Piece, "BEGIN", "BEGINPROPERTY")) return false;
    if (IsAny(verb.Piece, "IF")) {
        return st.LastSignificant != 0 && IsAny(Tok(st.LastSignificant).Piece, "THEN");
    }
    return true;
}

// How many levels the statement closes before its own line: one, and one more for every
// further variable of a Next.
int ClosedLevels(const BabStatement& st) {
    if ((st.Flags & STMT_OUTDENT) == 0) return 0;
    int closed = 1;
    if (st.Verb != 0 && IsAny(Tok(st.Verb).Piece, "NEXT")) {
        int depth = 0;
        for (BabIndex t = st.Verb + 1; t <= st.LastSignificant; ++t) {
            const std::string_view p = Tok(t).Piece;
            if (p == "(") ++depth;
            if (p == ")" && depth > 0) --depth;
            if (p == "," && depth == 0) ++closed;
        }
    }
    return closed;
}

bool IsDeclarationWord(std::string_view p) {
    return IsAny(p, "GLOBAL", "DIM", "PUBLIC", "PRIVATE", "STATIC", "CONST");
}

long NextLineIndent(BabIndex n);

// The word of the directive that starts at token t ("#If" read as "#" and "If", or as one).
std::string_view DirectiveWord(BabIndex t) {
    const std::string_view p = Tok(t).Piece;
    if (p.size() > 1) return p.substr(1);
    return t < nTokens ? std::string_view(Tok(t + 1).Piece) : std::string_view();
}

// Whether the directive at token t stands at the margin: an #If written outside procedures
// and the #Else and #End If of such an #If, and any other directive outside procedures.
bool DirectiveAtMargin(BabIndex t) {
    if (!IsAny(DirectiveWord(t), "IF") && !mDirectivesAtMargin.empty() &&
        IsAny(DirectiveWord(t), "ELSE", "ELSEIF", "END")) {
        return mDirectivesAtMargin.back();
    }
    return !mInProcedure;
}
bool CommentTextFollowsAside(BabIndex n, bool& afterContinued);

// Indentation of a stand-alone comment line n, as the options place it.
long StandAloneIndent(BabIndex n, std::string_view ws, bool& keep) {
    switch (Options.Comments.StandAlone) {
    case STANDALONE_AS_READ:
        keep = true;
        return static_cast<long>(ws.size());
    case STANDALONE_COLUMN:
        return Options.Comments.StandAloneColumn - 1L;
    case STANDALONE_NEXT_LEVEL:
        return NextLineIndent(n);
    case STANDALONE_PRIOR_INDENT:
        return mPrevIndent;
    default:
        return 0;
    }
}

// Indentation of a line that starts with token t of record n, statement st, at block level
// level, t's text classified as word. keep: write its white space as read instead. Asked for
// every line: inlined into its callers, so that no call passes its ten arguments.
[[gnu::always_inline]] inline long IndentFor(LineState& ls, BabIndex t, BabIndex n, std::string_view ws,
                                             bool& keep, const BabStatement& st, bool decl, bool declare,
                                             long level, FirstWord word) {
    const BabRecord& rec = Rec(n);
    const bool commentLine = st.Class == STMT_COMMENT;
    const auto& ind = Options.Indentation;
    keep = false;
    if (ind.AsIs) {
        keep = true;
        return static_cast<long>(ws.size());
    }
    if (ind.CodeLine == CODE_LINE_NO_INDENT && !commentLine) return 0;
    if (word == FirstWord::AT_MARGIN) return 0;
    if ((decl || declare) && !ind.Declarations) return 0;
    if (commentLine) return StandAloneIndent(n, ws, keep);
    if (st.Class == STMT_PROC_START || (st.Class == STMT_PROC_END && word == FirstWord::END)) return 0;
    if ((decl || declare) && ind.Declarations) return IA();
    // Conditional compilation outside procedures stands at the margin, apart from the
    // declarations it chooses between.
    if (!Tok(t).Piece.empty() && Tok(t).Piece[0] == '#' && DirectiveAtMargin(t)) return 0;
    // End Select stands where its Select Case stood.
    if (word == FirstWord::END && ind.CaseStructure == CASE_ONE_LEVEL_IN && t < rec.LastToken &&
        IsAny(Tok(t + 1).Piece, "SELECT")) {
        if (mCaseDepth > 0) --mCaseDepth;
        ls.endSelectDone = true;
    }
    long indent = static_cast<long>(IA()) * (level + BaseExtra() + mCaseDepth);
    switch (word) {
    case FirstWord::SELECT:
        if (ind.CaseStructure == CASE_ONE_LEVEL_IN) ++mCaseDepth;
        break;
    case FirstWord::CASE:
        if (ind.CaseStructure == CASE_HALF_LEVEL_IN) indent = HalfLevelIn(indent);
        break;
    case FirstWord::ELSE:
        if (ind.IfStructure == ELSE_HALF_LEVEL_IN) indent = HalfLevelIn(indent);
        break;
    default:
        break;
    }
    return indent;
}

// The token record n's first line starts with, as sbOutputSourceRecord finds it: the
// statement after a label that goes on a line of its own (labelLine: the label is written
// there first) or after a line number that goes.
BabIndex FirstLineToken(BabIndex n, bool& labelLine) {
    const BabRecord& rec = Rec(n);
    const BabStatement& stmt = Stmt(rec.FirstStmt);
    const BabIndex first = rec.FirstToken;
    const BabIndex last = rec.LastToken;
    labelLine = false;
    if ((stmt.Flags & STMT_LABELLED) == 0 || stmt.FirstToken != first || !IsLabel(Tok(first))) return first;
    const BabIndex next = AfterLabel(first, last);
    if (Options.General.SplitLabels && Tok(first).Piece.find('.') == std::string::npos) {
        if (!SomethingFollows(next, last, false) || ReadsAsLabel(next, last)) return first;
        labelLine = !MayKillLineNumber(first, first, last, true);
        return next;
    }
    if (MayKillLineNumber(first, first, last, true) && SomethingFollows(next, last, true)) return next;
    return first;
}

// The engine flags the first-token rules set, kept while a line not yet written is looked at.
struct SavedLineFlags {
    bool blockStart = mBlockStart;
    bool blockEnd = mBlockEnd;
    bool inIf = mInIf;
    bool headerLine = mHeaderLine;
    std::int16_t caseDepth = mCaseDepth;
    ~SavedLineFlags() {
        mBlockStart = blockStart;
        mBlockEnd = blockEnd;
        mInIf = inIf;
        mHeaderLine = headerLine;
        mCaseDepth = caseDepth;
    }
};

// Where the code line after comment line n will stand (the line the comment leads): a
// comment at the level of the next line stands exactly there, so a second run keeps it.
long NextLineIndent(BabIndex n) {
    // Past the comments and blank lines before it.
    BabIndex m = n + 1;
    for (BabIndex r = n; r <= nRecords && Rec(r).FirstToken != 0;) {
        const std::int16_t cls = Stmt(Rec(r).FirstStmt).Class;
        if (cls == STMT_COMMENT) {
            m = Rec(r).TiedTo > r ? Rec(r).TiedTo : r + 1;
        } else if (cls == STMT_BLANK && r > n) {
            m = r + 1;
        } else if (r == n) { // a code line whose in-line comment moves onto a line of its own
            m = r + 1;
        } else {
            break;
        }
        r = m;
    }
    if (m > nRecords) m = nRecords;
    const BabRecord& rec = Rec(m);
    bool afterContinued = false;
    if (rec.FirstToken == 0 || Stmt(rec.FirstStmt).Class == STMT_COMMENT || Stmt(rec.FirstStmt).Class == STMT_BLANK ||
        CommentTextFollowsAside(m, afterContinued)) {
        // No code line: where a plain one would stand there.
        if (Options.Indentation.CodeLine == CODE_LINE_NO_INDENT) return 0;
        return static_cast<long>(IA()) * (Level(rec) + BaseExtra() + mCaseDepth);
    }
    const SavedLineFlags saved;
    LineState ls;
    bool labelLine = false;
    const BabIndex first = FirstLineToken(m, labelLine);
    const FirstWord word = FirstTokenRulesAside(ls, first, rec.LastToken);
    bool keep = false;
    const BabStatement& stmt = Stmt(rec.FirstStmt);
    long indent = 0;
    if (labelLine) {
        static const BabStatement labelAlone{};
        indent = IndentFor(ls, rec.FirstToken, m, {}, keep, labelAlone, false, false,
                           LabelLevel(rec), FirstWord::OTHER);
    } else {
        indent = IndentFor(ls, first, m, {}, keep, stmt, ls.isDecl, ls.isDeclare, Level(rec), word);
    }
    return indent > 0 ? indent : 0;
}

// The FirstWord of token t, for lines the first-token rules did not start at t.
FirstWord FirstWordOf(BabIndex t) {
    const std::string_view p = Tok(t).Piece;
    if (IsAny(p, "SUB", "FUNCTION", "OPTION", "PROPERTY") || IsHeaderWord(t)) return FirstWord::AT_MARGIN;
    if (IsAny(p, "END")) return FirstWord::END;
    if (IsAny(p, "SELECT")) return FirstWord::SELECT;
    if (IsAny(p, "CASE")) return FirstWord::CASE;
    if (IsAny(p, "ELSE", "ELSEIF")) return FirstWord::ELSE;
    return FirstWord::OTHER;
}

// A line's indentation as BlankRun gives it, without a call for the usual width.
inline std::string_view IndentBlanks(long count, std::string& spare) {
    if (count >= 0 && count <= static_cast<long>(BLANK_RUN_LENGTH)) {
        return std::string_view(BLANK_RUN_TEXT.text, static_cast<std::size_t>(count));
    }
    return BlankRun(count, spare);
}

// Indentation of the line's first token t of record n; word: what FirstTokenRules found of t.
long FirstTokenIndent(LineState& ls, BabIndex t, BabIndex n, std::string_view ws, bool& keep, FirstWord word) {
    const BabRecord& rec = Rec(n);
    if (ls.commentAlone) { // where a stand-alone comment line stands
        keep = Options.Indentation.AsIs;
        return keep ? static_cast<long>(ws.size()) : StandAloneIndent(n, ws, keep);
    }
    return IndentFor(ls, t, n, ws, keep, Stmt(rec.FirstStmt), ls.isDecl, ls.isDeclare, Level(rec), word);
}

// FirstTokenIndent for the plain lane, whose record starts with its first token: the word
// FirstTokenRules found stands for the comparisons of the first token's text.
long PlainFirstIndent(LineState& ls, BabIndex n, std::string_view ws, bool& keep, FirstWord word) {
    const BabRecord& rec = Rec(n);
    return IndentFor(ls, rec.FirstToken, n, ws, keep, Stmt(rec.FirstStmt), ls.isDecl, ls.isDeclare, Level(rec), word);
}

// Indentation of a statement that starts a line in a part of a split single-line If, token t
// of record n: one level in from the If, and a level deeper in each block the part's
// statements before it opened, as on lines of their own. part: the first of its part.
long SplitIfStatementIndent(LineState& ls, BabIndex t, BabIndex n, bool part) {
    if (part) ls.ifPartDepth = 0;
    // Each part is a line of its own to the next run: a comment after it stands by it.
    mPrevIndent = 0;
    if (NoCodeIndent()) return 0;
    if (Options.Indentation.AsIs) return mPrevIndent = static_cast<std::int16_t>(SplitIfPartIndent());
    const BabStatement& st = Stmt(StatementOf(t, n));
    // The first statement of a Then or Else part belongs to the If's statement: its
    // keyword tells whether it opens a block (For, Do, With; a nested If on the line opens none).
    bool opens = false;
    if (st.FirstToken == t || (IsLabel(Tok(st.FirstToken)) && st.Verb == t)) {
        ls.ifPartDepth -= ClosedLevels(st);
        if (ls.ifPartDepth < 0) ls.ifPartDepth = 0;
        opens = OpensBlock(st);
    } else {
        const BabToken& verb = Tok(t);
        opens = verb.IsKeyWord && verb.pKeyWord != 0 && BabKeyWordAt(verb.pKeyWord).Indent &&
                !IsAny(verb.Piece, "IF", "BEGIN", "BEGINPROPERTY");
    }
    const long indent = SplitIfPartIndent() + static_cast<long>(IA()) * ls.ifPartDepth;
    if (opens) ++ls.ifPartDepth;
    mPrevIndent = static_cast<std::int16_t>(indent);
    return indent;
}

// Where the statements split off the line that starts with token t of record n stand.
void SetLineLevels(LineState& ls, BabIndex t, BabIndex n) {
    ls.lineStmt = StatementOf(t, n);
    ls.levelAfter = static_cast<int>(Level(Rec(n))) + (OpensBlock(Stmt(ls.lineStmt)) ? 1 : 0);
}

// Indentation of a statement split off the line at token t: the level it would have on a
// line of its own, so that a second run finds it where it stands. A comment kept as read
// stays under the line it came from.
long SplitOffIndent(LineState& ls, BabIndex t, BabIndex n, std::string_view lineIndent) {
    if (ls.levelsFrom != 0) {
        SetLineLevels(ls, ls.levelsFrom, ls.levelsRecord);
        ls.levelsFrom = 0;
    }
    ls.lineStmt = StatementOf(t, n);
    const BabStatement& st = Stmt(ls.lineStmt);
    long level = ls.levelAfter - ClosedLevels(st);
    if (level < 0) level = 0;
    ls.levelAfter = static_cast<int>(level) + (OpensBlock(st) ? 1 : 0);
    ls.endSelectDone = false;
    const std::string_view p = Tok(t).Piece;
    bool keep = false;
    const long indent = IndentFor(ls, t, n, lineIndent, keep, st, IsDeclarationWord(p),
                                  IsAny(p, "DECLARE"), level, FirstWordOf(t));
    const long column = keep ? static_cast<long>(lineIndent.size()) : (indent > 0 ? indent : 0);
    if (st.Class != STMT_COMMENT) {
        mPrevIndent = static_cast<std::int16_t>(column);
        mStatementIndent = column; // its continuation lines stand one level in from it
    }
    return column;
}

// Procedure headers and ends start at column 0, unless indentation is kept as read.
void RemoveLeadingWhiteSpace(std::string& text) {
    if (Options.Indentation.AsIs) return;
    text.erase(0, LeadingBlanks(text));
    mPrevIndent = 0;
}

// What the first character of a later token tells: whether LaterTokenRules may act on it
// (the words and marks it looks at), whether it is a "#" word, whether it may be blank text.
constexpr std::uint8_t FIRST_RULE = 1;
constexpr std::uint8_t FIRST_HASH = 2;
constexpr std::uint8_t FIRST_BLANK = 4;
constexpr std::uint8_t FIRST_EDITS_TEXT = 8; // the rule may change the text before the token
constexpr std::uint8_t FIRST_PLAIN_RULE = 16; // a rule that matters with mPlainRecords on

struct FirstCharTable {
    std::uint8_t kind[256] = {};
};

constexpr FirstCharTable MakeFirstCharTable() {
    FirstCharTable table;
    // Const, Declare, Function, If, Property, Sub and Select, the colon and the parentheses.
    for (const char c : std::string_view("CcDdFfIiPpSs:()")) table.kind[static_cast<unsigned char>(c)] = FIRST_RULE;
    for (const char c : std::string_view("FfPpSs")) table.kind[static_cast<unsigned char>(c)] |= FIRST_EDITS_TEXT;
    for (const char c : std::string_view("FfIiPpSs")) table.kind[static_cast<unsigned char>(c)] |= FIRST_PLAIN_RULE;
    table.kind[static_cast<unsigned char>('#')] = FIRST_HASH;
    table.kind[static_cast<unsigned char>(' ')] = FIRST_BLANK;
    table.kind[static_cast<unsigned char>('\t')] = FIRST_BLANK;
    return table;
}

constexpr FirstCharTable FIRST_CHAR_TABLE = MakeFirstCharTable();

inline std::uint8_t FirstCharKind(std::string_view p) {
    return p.empty() ? 0 : FIRST_CHAR_TABLE.kind[static_cast<unsigned char>(p[0])];
}

// Whether LaterTokenRules can do anything for token t.
bool HasLaterTokenRule(const LineState& ls, BabIndex t, std::string_view p) {
    if (p.empty()) return false;
    return t == ls.nextVarDrop || (FirstCharKind(p) & FIRST_RULE) != 0;
}

bool IsNamedArgumentOrMember(BabIndex t, std::string_view prev) {
    if (prev == "." || prev == "!") return true;
    // The tokenizer leaves an empty token where the colon of ":=" stood.
    BabIndex next = t + 1;
    while (next <= nTokens && Tok(next).Piece.empty() && Tok(next).Class == 0) ++next;
    return next <= nTokens && Tok(next).Piece == ":=";
}

void LaterTokenRules(LineState& ls, BabIndex t, std::string& text, std::string_view& piece) {
    const BabToken& tok = Tok(t);
    // The marks, the most of the tokens that come here, are told apart at once: no word
    // below has their length.
    if (tok.Piece.size() == 1) {
        const char c = tok.Piece[0];
        if (c == ':') {
            if (IsSeparator(tok)) {
                ls.splitHere = true;
                // A declaration ends at its statement's separator.
                ls.isDecl = ls.isConst = ls.isDeclare = false;
                gLinePrefix.clear();
                ls.parens = 0;
            }
            ls.isNext = false;
        } else if (c == '(' || c == ')') {
            ++ls.parens;
        } else if (ls.isNext && Options.General.NextVariable && t == ls.nextVarDrop) {
            piece = {};
        }
        return;
    }
    const std::string_view prev = ls.prev != 0 ? std::string_view(Tok(ls.prev).Piece) : std::string_view();
    // A keyword that names an argument (Subtotal GroupBy:=3, Function:=xlSum) or a member
    // (rs.Type) is a plain name there: it starts no procedure and no declaration.
    if (IsNamedArgumentOrMember(t, prev)) return;
    if (IsAny(tok.Piece, "DECLARE")) {
        ls.isDecl = false;
        ls.isDeclare = true;
    } else if (IsAny(tok.Piece, "CONST")) {
        ls.isConst = ls.isDecl = true;
        ls.isDeclare = false;
        // After a separator the Const starts the prefix: no blanks before it.
        if (!gLinePrefix.empty()) gLinePrefix += Blanks(static_cast<long>(tok.WhiteSpaceLeft.size()));
        if (gLinePrefix.empty()) ls.prefixFirst = t;
        ls.prefixLast = t;
        gLinePrefix += tok.Piece;
    } else if (IsAny(tok.Piece, "SUB", "FUNCTION", "PROPERTY")) {
        if (IsAny(prev, "DECLARE", "EXIT", "PTRSAFE")) {
            // An If's own line stays a block start, however its statements end: a second
            // run may find the Exit Function on a continuation line, after the blank went.
            if (!ls.isIf) mBlockStart = false;
        } else if (IsAny(prev, "END")) {
            mBlockStart = false;
            RemoveLeadingWhiteSpace(text);
        } else if (IsAny(prev, "PUBLIC", "PRIVATE")) {
            mBlockStart = true;
            ls.isDeclare = true;
            RemoveLeadingWhiteSpace(text);
        } else if (IsAny(prev, "STATIC", "FRIEND")) {
            mBlockStart = true;
            ls.isDecl = true;
            ls.isDeclare = false;
            RemoveLeadingWhiteSpace(text);
            gLinePrefix.clear();
        }
        // After any other word or mark it is a name (a named argument Function:=xlSum),
        // no procedure header: its commas separate arguments.
    } else if (IsAny(tok.Piece, "SELECT") && IsAny(prev, "END")) {
        if (Options.Indentation.CaseStructure == CASE_ONE_LEVEL_IN && !ls.endSelectDone && mCaseDepth > 0) --mCaseDepth;
    } else if (IsAny(tok.Piece, "IF") && IsAny(prev, "END")) {
        mInIf = false;
    } else if (ls.isNext && Options.General.NextVariable && t == ls.nextVarDrop) {
        piece = {};
    }
}

// Whether the line being written ends a split If, so that its End If is the next line.
bool SplitIfEndFollows() {
    const auto& g = Options.General;
    return mInSplitIf && (g.SplitIfs || (mInIf && g.SplitMultiLines));
}

// Whether a blank line is inserted right after the line of record n or before the statement
// after it: a comment moved off the line would stand before that statement, lead it to the
// next run and get the blank line above it.
bool BlankLineFollows(BabIndex n) {
    const auto& w = Options.WhiteSpace;
    if (w.Change != WHITESPACE_INSERT) return false;
    // The End If of a split If follows its last part.
    if (SplitIfEndFollows()) return w.BeforeEnd;
    bool start = mBlockStart;
    bool end = mBlockEnd;
    // On a continuation line, what the statement's first line is.
    BabIndex first = n;
    while (first > 1 && Rec(first - 1).FirstToken != 0 && IsContinued(first - 1)) --first;
    if (first != n) sbLineBlockKind(first, start, end);
    if ((start && w.AfterStart) || (end && w.AfterEnd)) return true;
    if (n >= nRecords || Rec(n + 1).FirstToken == 0) return false;
    const std::int16_t next = Stmt(Rec(n + 1).FirstStmt).Class;
    if (next == STMT_PROC_START || next == STMT_BLANK) return true; // a blank line it keeps
    sbLineBlockKind(n + 1, start, end);
    return (start && w.BeforeStart) || (end && w.BeforeEnd);
}

// Where an in-line comment of record n moved onto a line of its own after the code line
// text stands: where the next run puts that stand-alone comment line, so that it stays.
// False where the next run would remove it (stand-alone comments removed) or put a blank
// line above it: it stays in line.
bool MovedCommentIndent(BabIndex n, std::string_view text, long& indent) {
    const auto& c = Options.Comments;
    if (c.StandAlone == STANDALONE_REMOVE || BlankLineFollows(n)) return false;
    bool keep = false;
    if (Options.Indentation.AsIs || c.StandAlone == STANDALONE_AS_READ) {
        indent = c.InLineColumn; // kept as read by the next run: where the comment column is
    } else if (c.StandAlone == STANDALONE_NEXT_LEVEL && SplitIfEndFollows()) {
        indent = mSplitIfIndent; // the End If written after the split If's last part
    } else { // under prior-line indentation, where the statement's first line stands
        indent = StandAloneIndent(n, text, keep);
    }
    if (indent < 0) indent = 0;
    return true;
}

// The blanks before an aligned As after len characters of its line: up to its column, or one
// where the text reaches it. Nor does the column take the As past the continuation column:
// a second run would break the line there and align nothing.
std::size_t AlignedAsBlanks(long len) {
    const auto& g = Options.General;
    if (g.AlignAsColumn <= len + 1) return 1;
    const long as = 2;
    if (g.InsertContinuations && g.AlignAsColumn + as > g.ContinuationColumn) return 1;
    return static_cast<std::size_t>(g.AlignAsColumn - len);
}

// Operators a line is broken before or after, as a VB programmer breaks a long expression.
bool IsBreakOperator(const BabToken& tok) {
    const std::string_view p = tok.Piece;
    if (tok.Class == TOKEN_OPERATOR) {
        return IsAny(p, "&", "+", "-", "*", "/", "\\", "^", "=", "<>", "<", ">", "<=", ">=");
    }
    return IsAny(p, "AND", "OR", "XOR", "MOD", "EQV", "IMP", "LIKE");
}

// Operators and marks after which no operand has ended: a closing parenthesis ends one.
bool IsOperatorLike(const BabToken& tok) {
    return (tok.Class == TOKEN_OPERATOR && tok.Piece != ")") || IsBreakOperator(tok) || tok.Piece == ",";
}

// How good a place the gap between tokens a and b (a before b in the line) is for a break,
// worst first: where a blank stands, beside an operator, beside a logical operator (And, Or:
// the parts of a condition), after a comma.
enum class BreakPlace { NEVER, BLANK, OPERATOR, LOGICAL, COMMA };

BreakPlace OperatorPlace(const BabToken& op) {
    return IsAny(op.Piece, "AND", "OR", "XOR", "EQV", "IMP") ? BreakPlace::LOGICAL : BreakPlace::OPERATOR;
}

BreakPlace BreakBetween(BabIndex a, BabIndex b, bool blank) {
    const BabToken& left = Tok(a);
    const BabToken& right = Tok(b);
    const std::string_view l = left.Piece;
    const std::string_view r = right.Piece;
    // Never inside "name As Type", before a Then, or where a parenthesis, comma or member
    // mark binds the tokens beside it.
    if (IsAny(l, "AS") || IsAny(r, "AS", "THEN") || r == "," || r == ")" || l == "(" || r == "(") {
        return BreakPlace::NEVER;
    }
    if (IsAny(l, ".", "!", "#", ":=") || IsAny(r, ".", "!", ":=")) return BreakPlace::NEVER;
    // Nor inside End Sub, Exit Function and the like: the line they end is told by them.
    if (IsAny(l, "END", "EXIT") && BabIsKeyWord(r)) return BreakPlace::NEVER;
    // Nor after a label, nor inside a type after As (As New Collection, As String * 20).
    if (IsLabel(left) || left.Class == TOKEN_COLON) return BreakPlace::NEVER;
    if (a > 1 && IsAny(Tok(a - 1).Piece, "AS")) return BreakPlace::NEVER;
    if (a > 2 && l == "*" && IsAny(Tok(a - 2).Piece, "AS")) return BreakPlace::NEVER;
    if (l == ",") return BreakPlace::COMMA;
    // Before a binary operator, or after one: an operand stands on its other side.
    if (IsBreakOperator(right) && !IsOperatorLike(left)) return OperatorPlace(right);
    if (IsBreakOperator(left) && !IsOperatorLike(right) && a > 1 && !IsOperatorLike(Tok(a - 1))) {
        return OperatorPlace(left);
    }
    return blank ? BreakPlace::BLANK : BreakPlace::NEVER;
}

// Where InsertContinuation breaks the line: the text before the gap ends at leftEnd, the
// text after it (moved onto the continuation line) starts at restStart; none: no gap found.
struct BreakAt {
    std::size_t leftEnd = 0;
    std::size_t restStart = 0;
    bool found = false;
};

// A place between parentheses closed before the token that passes the column counts less
// than one outside them ("Format$(a, b) & c" breaks at the "&", not at the comma), one
// before a parenthesis still open there more; a blank between words counts least.
int BreakScore(BreakPlace place, int depth) {
    if (place == BreakPlace::BLANK) return 1;
    return std::max(2, static_cast<int>(place) - 2 * depth);
}

// A token of the line being broken, where its text lies in the line.
struct LineToken {
    BabIndex token;
    std::size_t start;
    std::size_t end;
};
std::vector<LineToken> mLineTokens; // reused from break to break

// Where the line text (whose tokens end with ls.prev), followed by token t at tStart, is
// broken, as a run over the line as written would break it: before the first token that
// passes the column, or at the best place before it (the last of the best). The line's
// tokens are found walking back over their own text, each where it must end; a token written
// otherwise than read (a corrected spelling, a dropped loop variable) ends the walk there.
[[gnu::noinline]] BreakAt ChooseBreak(const LineState& ls, const std::string& text, BabIndex t, std::size_t tStart) {
    std::vector<LineToken>& line = mLineTokens;
    line.clear();
    line.push_back({t, tStart, tStart + Tok(t).Piece.size()});
    const std::size_t lineStart = LeadingBlanks(text);
    std::size_t end = text.size();
    // A declaration split off at a comma starts with the prefix repeated from the first
    // one (Public Const): its tokens are walked there, as a run over the written line has them.
    std::size_t prefixAt = 0; // entries of line before the prefix's, 0: no prefix walked
    const bool prefixed = !gLinePrefix.empty() && ls.prefixLast != 0 && ls.prefixFirst <= ls.prefixLast;
    for (BabIndex a = ls.prev; a > 0; --a) {
        const BabToken& tok = Tok(a);
        const std::string_view piece = tok.Piece;
        if (piece.empty() || IsBlankText(piece)) continue;
        if (end < lineStart + piece.size() || std::string_view(text).substr(end - piece.size(), piece.size()) != piece) {
            if (prefixed && prefixAt == 0 && a > ls.prefixLast && end > lineStart && text[end] == ' ') {
                prefixAt = line.size();
                a = ls.prefixLast + 1;
                continue;
            }
            if (prefixAt != 0) { // not the prefix after all
                line.resize(prefixAt);
                prefixAt = 0;
            }
            break;
        }
        const std::size_t start = end - piece.size();
        line.push_back({a, start, end});
        if (start <= lineStart || IsSeparator(tok)) break; // the line's first token, or a statement's
        if (prefixAt != 0 && a == ls.prefixFirst) { // the prefix does not start the line
            line.resize(prefixAt);
            prefixAt = 0;
            break;
        }
        end = start;
        while (end > lineStart && text[end - 1] == ' ') --end;
    }
    std::reverse(line.begin(), line.end());
    // The gap after the prefix has the blank the written line has there.
    const std::size_t afterPrefix = prefixAt != 0 ? line.size() - prefixAt : 0;
    // line[0] starts the line (or the walk): no break before it. After a first keyword (If,
    // Dim, Call) a break would gain nothing but a line holding the keyword alone.
    const std::size_t column = static_cast<std::size_t>(std::max<long>(Options.General.ContinuationColumn, 0));
    std::size_t first = 1;
    while (first < line.size() && line[first].end <= column) ++first;
    BreakAt at;
    const bool firstIsKeyword = BabIsKeyWord(Tok(line[0].token).Piece);
    const auto placeAt = [&line, firstIsKeyword, afterPrefix](std::size_t i) {
        if (i == 1 && firstIsKeyword) return BreakPlace::NEVER;
        if (i == afterPrefix) return BreakPlace::BLANK;
        // The blank the line has there, not the token's own: a joined continuation line
        // that starts at column 0 gets one.
        return BreakBetween(line[i - 1].token, line[i].token, line[i].start > line[i - 1].end);
    };
    // Where no break can stand before the first token past the column, the next one is
    // looked at: the line breaks as soon as it can.
    for (std::size_t k = first; k < line.size(); ++k) {
        const BreakPlace here = placeAt(k);
        int best = here == BreakPlace::NEVER ? 0 : BreakScore(here, 0);
        std::size_t chosen = here == BreakPlace::NEVER ? 0 : k;
        int depth = 0; // parentheses between the gap and token k, closed ones counted
        for (std::size_t i = k - 1; i >= 1; --i) {
            const std::string_view p = Tok(line[i].token).Piece;
            if (p == ")") ++depth;
            if (p == "(") --depth;
            const BreakPlace gap = placeAt(i);
            if (gap != BreakPlace::NEVER && BreakScore(gap, depth) > best) {
                best = BreakScore(gap, depth);
                chosen = i;
            }
        }
        if (chosen != 0) {
            at.leftEnd = line[chosen - 1].end;
            at.restStart = line[chosen].start;
            at.found = true;
            return at;
        }
    }
    return at;
}

// Whether t is a separator the line is split at, which the line loses: past the
// continuation column it needs no break before it.
bool SeparatorSplitOff(const LineState& ls, BabIndex t, BabIndex last) {
    const auto& g = Options.General;
    if (!g.SplitMultiLines || t >= last || !IsSeparator(Tok(t)) || Tok(t + 1).Piece == "=") return false;
    const bool inSingleLineIf = ls.isIf && ls.ifSingleLine && mInIf;
    return !ls.noSplits && t + 1 <= ls.cutoff && !(inSingleLineIf && !g.SplitIfs);
}

// Breaks the line with " _": called with InsertContinuations on, for a token t that runs
// past the continuation column. The break goes before the first token past the column where
// that is a good place (after a comma, beside an operator), else at the best place earlier in
// the line, else where a blank stands; never inside "name As Type", before a Then, or beside a
// parenthesis. The text moved onto the continuation line is broken again where it passes the
// column, so that the next run finds every line in place. Returns false when writing failed.
[[gnu::noinline]] bool InsertContinuation(LineState& ls, BabIndex n, BabIndex t, bool firstOfRecord, bool joinedStart,
                        bool commentLine,
                        std::string& text, std::string_view& ws, std::string& wsBuf,
                        long& contIndent) {
    const BabToken& tok = Tok(t);
    if (commentLine || firstOfRecord) return true;
    if (ls.directive) return true; // a #If, #Const or Attribute line stays whole
    const bool comment = IsComment(tok);
    // Once said, what stops every break stops it at once: each later token past the column
    // asks again.
    if (Options.Dialect.Current == DIALECT_VB3 && mNoContinuationsWarned) return true;
    if (!comment && ls.continuations >= MAX_CONTINUATIONS_PER_LINE && mContinuationLimitWarned) return true;
    // Nor is a line walked again that has no place to break and gains none before t.
    if (!comment && ls.unbreakableSize != 0 && text.size() >= ls.unbreakableSize && ls.prev != 0 &&
        BreakBetween(ls.prev, t, !ws.empty()) == BreakPlace::NEVER) {
        ls.unbreakableSize = text.size() + ws.size() + tok.Piece.size();
        return true;
    }
    for (;;) {
        if (IsBlankText(text)) return true;
        long commentIndent = 0;
        BreakAt at;
        if (comment) {
            // It goes onto a line of its own where the next run leaves such a line; a comment
            // column at or past the continuation column puts every comment there, and moves none.
            const auto& c = Options.Comments;
            if (c.InLine == INLINE_COLUMN && c.InLineColumn >= Options.General.ContinuationColumn) return true;
            if (ws.empty() || !MovedCommentIndent(n, text, commentIndent)) return true;
            at.leftEnd = at.restStart = text.size();
        } else {
            at = ChooseBreak(ls, text, t, text.size() + ws.size());
            if (!at.found) {
                ls.unbreakableSize = text.size() + ws.size() + tok.Piece.size();
                return true;
            }
        }
        if (Options.Dialect.Current == DIALECT_VB3) {
            if (!mNoContinuationsWarned) {
                mNoContinuationsWarned = true;
                Warn("No line continuations inserted, Visual Basic 3.0 has none",
                     text.substr(LeadingWhiteSpace(text).size()));
            }
            return true;
        }
        if (!comment && ls.continuations >= MAX_CONTINUATIONS_PER_LINE) {
            if (!mContinuationLimitWarned) {
                mContinuationLimitWarned = true;
                Warn("No more line continuations inserted, the line has the most Visual Basic allows",
                     text.substr(LeadingWhiteSpace(text).size()));
            }
            return true;
        }
        // Before t itself, nothing of the line moves.
        const bool beforeToken = at.restStart >= text.size();
        // Joining continued lines gives a line one blank where this one breaks: where more
        // white space stands there, the line is measured with one blank first, as the next
        // run measures it.
        if (!comment && Options.General.Continuations == CONTINUATIONS_JOIN) {
            if (beforeToken && ws.size() > 1) {
                ws = " ";
                if (static_cast<long>(text.size() + ws.size() + tok.Piece.size()) <= Options.General.ContinuationColumn) {
                    return true;
                }
                continue;
            }
            if (!beforeToken && at.restStart > at.leftEnd + 1) {
                text.erase(at.leftEnd + 1, at.restStart - at.leftEnd - 1);
                text[at.leftEnd] = ' ';
                if (static_cast<long>(text.size() + ws.size() + tok.Piece.size()) <= Options.General.ContinuationColumn) {
                    return true;
                }
                continue;
            }
        }
        std::string rest;
        if (!beforeToken) rest = text.substr(at.restStart);
        text.erase(std::min(at.leftEnd, text.size()));
        TrimTrailingBlanks(text);
        if (!comment) {
            text += CONTINUATION_MARK;
            ++ls.continuations;
        }
        if (!Emit(text)) return false;
        ls.unbreakableSize = 0;
        // A continuation line broken again: its new lines stand with it, where the next run
        // indents every continuation line of the statement, not a level further in.
        if (contIndent < 0) {
            ls.brokenIndent = static_cast<long>(LeadingBlanks(text));
            contIndent = ls.brokenIndent + (ls.ownContinuationLine && !Options.Indentation.AsIs ? 0 : IA());
        }
        ls.continuationInserted = true;
        if (comment) {
            // The next run reads the comment as a line of its own after the statement: the
            // blank line due after a block's first or last line goes before it.
            const auto& w = Options.WhiteSpace;
            const bool start = ls.partsSplit ? ls.partStart : mBlockStart;
            const bool end = ls.partsSplit ? ls.partEnd : mBlockEnd;
            if (w.Change == WHITESPACE_INSERT && !mInSplitIf && ((start && w.AfterStart) || (end && w.AfterEnd))) {
                sbDoEmitLine("");
                if (Status != 0) return false;
            }
            text.clear();
            ws = BlankRun(commentIndent, wsBuf);
            return true;
        }
        if (beforeToken) {
            text.clear();
            ws = BlankRun(contIndent, wsBuf);
            return true;
        }
        const bool blankBefore = !ws.empty();
        text.assign(BlankRun(contIndent, wsBuf));
        text += rest;
        // The token follows the text moved with it as it was read: an As aligned on the
        // line before goes back to its own white space. One that started a joined
        // continuation line keeps the blank the join gave it: its own white space was
        // that line's indentation.
        if (joinedStart) {
            ws = blankBefore ? std::string_view(" ") : std::string_view();
        } else {
            ws = ConvertedWhiteSpace(tok.WhiteSpaceLeft, wsBuf);
            if (ws.empty() && (blankBefore || !tok.WhiteSpaceLeft.empty())) ws = " ";
        }
        if (static_cast<long>(text.size() + ws.size() + tok.Piece.size()) <= Options.General.ContinuationColumn) {
            return true;
        }
    }
}

// A statement split off the line starts a line of its own: its inserted continuation lines
// stand one level in from it, as the next run puts them.
void StartSplitOffLine(LineState& ls) {
    ls.contIndent = -1;
    ls.continuationInserted = false;
    ls.unbreakableSize = 0;
}

// The indentation of a declaration split off at a comma, written into text: that of the
// line it was split off, also from an inserted continuation line.
void SplitDeclarationIndent(LineState& ls, std::string& text) {
    if (ls.continuationInserted) {
        text.assign(static_cast<std::size_t>(ls.brokenIndent), ' ');
    } else {
        text.resize(LineIndentLength(text));
    }
    StartSplitOffLine(ls);
}

// Whether the statement starting with tok opens or closes a block, as the blank-line options
// see a line of its own.
void PartKind(BabIndex t, BabIndex last, bool& start, bool& end) {
    const std::string_view p = Tok(t).Piece;
    start = IsAny(p, "SUB", "FUNCTION", "PROPERTY", "IF", "SELECT", "WITH", "WHILE", "DO", "FOR");
    end = IsAny(p, "NEXT", "WEND", "LOOP") || (IsAny(p, "END") && EndsBlock(t, last));
}

// Between the statements split off one line, the blank lines a line of each would get, so
// that sprucing the result again adds none. Returns false when writing failed.
bool BlankLineBetweenParts(LineState& ls, BabIndex t, BabIndex last) {
    if (!ls.partsSplit) {
        ls.partsSplit = true;
        ls.partStart = mBlockStart;
        ls.partEnd = mBlockEnd;
    }
    bool start = false;
    bool end = false;
    PartKind(t, last, start, end);
    const auto& w = Options.WhiteSpace;
    const bool blank = w.Change == WHITESPACE_INSERT &&
                       ((ls.partStart && w.AfterStart) || (ls.partEnd && w.AfterEnd) ||
                        (start && w.BeforeStart) || (end && w.BeforeEnd));
    ls.partStart = start;
    ls.partEnd = end;
    if (blank) sbDoEmitLine("");
    return Status == 0;
}

[[gnu::cold]] void WriteSplitWarning(const std::string& text) {
    std::string line = "WARNING:  ";
    line += std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1);
    line += " Procedure: ";
    line += mCurProc;
    sbLogWrite(line);
}

// Appends later tokens from t on that no option acts on, as long as their white space holds
// no tab and they need no rule of their own (the Type verb, a "#" word), in one go. Tokens
// that lie side by side in the line are appended as one piece of it, starting with pending,
// text of the line not appended yet. Returns the first token it did not take.
BabIndex AppendPlainTokens(LineState& ls, BabIndex t, BabIndex last, BabIndex verb, std::string& text,
                           std::string_view pending) {
    const BabToken* const tokens = gTokens.data();
    const char* runStart = pending.empty() ? nullptr : pending.data();
    const char* runEnd = pending.empty() ? nullptr : pending.data() + pending.size();
    const auto flush = [&]() {
        if (runEnd != nullptr) text.append(runStart, static_cast<std::size_t>(runEnd - runStart));
        runStart = runEnd = nullptr;
    };
    const auto take = [&](std::string_view w, std::string_view p) {
        if (runEnd != nullptr && w.data() == runEnd && p.data() == w.data() + w.size()) {
            runEnd = p.data() + p.size();
            return;
        }
        flush();
        runStart = w.empty() ? p.data() : w.data();
        runEnd = p.data() + p.size();
        if (!w.empty() && p.data() != w.data() + w.size()) {
            AppendPart(text, w);
            runStart = p.data();
        }
    };
    const BabIndex from = t;
    for (; t <= last; ++t) {
        const BabToken& tok = tokens[static_cast<std::size_t>(t)];
        const std::string_view p = tok.Piece;
        const std::string_view w = tok.WhiteSpaceLeft;
        const std::uint8_t kind = FirstCharKind(p);
        if (t == verb || (kind & FIRST_HASH) != 0) break;
        if (w.size() > 1 || (w.size() == 1 && w[0] != ' ')) {
            if (w.find('\t') != std::string::npos) break;
        }
        if (p.empty()) {
            // nothing to write
        } else if (t == ls.nextVarDrop || (kind & FIRST_RULE) != 0) {
            // Only the rules for Sub, Function and Property edit the text written so far.
            if ((kind & FIRST_EDITS_TEXT) != 0) flush();
            ls.splitHere = false;
            std::string_view piece = p;
            LaterTokenRules(ls, t, text, piece);
            if (piece.data() == p.data() && piece.size() == p.size()) {
                take(w, p);
            } else if (!piece.empty() && !IsBlankText(piece)) {
                flush();
                AppendPart(text, w);
                AppendPart(text, piece);
            }
        } else if ((kind & FIRST_BLANK) == 0 || !IsBlankText(p)) {
            take(w, p);
        }
        ls.prev = t;
    }
    flush();
    if (t > from) ls.splitHere = false;
    return t;
}

// What the first character of a later token tells the general path: whether no rule may act
// on it but the parenthesis count, the declaration split, the As alignment or the word rules.
constexpr std::uint8_t ORDINARY_SLOW = 1;   // a mark, "#" word or blank text: the full rules
constexpr std::uint8_t ORDINARY_PAREN = 2;
constexpr std::uint8_t ORDINARY_COMMA = 4;
constexpr std::uint8_t ORDINARY_A = 8;      // may be As
constexpr std::uint8_t ORDINARY_WORD = 16;  // may be a word LaterTokenRules acts on
constexpr std::uint8_t ORDINARY_COLON = 32; // a statement separator ends the lane after it

struct OrdinaryCharTable {
    std::uint8_t kind[256] = {};
};

constexpr OrdinaryCharTable MakeOrdinaryCharTable() {
    OrdinaryCharTable table;
    for (const char c : std::string_view("# \t")) table.kind[static_cast<unsigned char>(c)] = ORDINARY_SLOW;
    table.kind[static_cast<unsigned char>(':')] = ORDINARY_COLON;
    table.kind[static_cast<unsigned char>('(')] = ORDINARY_PAREN;
    table.kind[static_cast<unsigned char>(')')] = ORDINARY_PAREN;
    table.kind[static_cast<unsigned char>(',')] = ORDINARY_COMMA;
    table.kind[static_cast<unsigned char>('A')] = ORDINARY_A;
    table.kind[static_cast<unsigned char>('a')] = ORDINARY_A;
    for (const char c : std::string_view("CcDdFfIiPpSs")) table.kind[static_cast<unsigned char>(c)] = ORDINARY_WORD;
    return table;
}

constexpr OrdinaryCharTable ORDINARY_CHAR_TABLE = MakeOrdinaryCharTable();

// Whether p is one of the words LaterTokenRules acts on (Declare, Const, Sub, Function,
// Property, Select, If): length and initial leave one word to compare, most words none.
inline bool IsRuleWord(std::string_view p) {
    switch (SizeInitial(p.size(), UpperAscii(p[0]))) {
    case SizeInitial("DECLARE"): return IsAny(p, "DECLARE");
    case SizeInitial("CONST"): return IsAny(p, "CONST");
    case SizeInitial("SUB"): return IsAny(p, "SUB");
    case SizeInitial("FUNCTION"): return IsAny(p, "FUNCTION");
    case SizeInitial("PROPERTY"): return IsAny(p, "PROPERTY");
    case SizeInitial("SELECT"): return IsAny(p, "SELECT");
    case SizeInitial("IF"): return IsAny(p, "IF");
    default: return false;
    }
}

// The general path's lane for ordinary later tokens: appends tokens from t on that no option
// and no rule but the parenthesis count acts on, white space without a tab kept as read,
// as one run of the line's text with pending (text not appended yet) where they lie side by
// side. typeVerb: a Type verb (0 none), which the general path takes; alignAs: an As here is
// aligned at its column; ifSplit: a single-line If is split; column: no token may pass it
// (it goes onto a continuation line). Returns the first token it did not take; pending is
// what it leaves to append. Inlined: a call for each part of a record cost more than its
// set-up.
[[gnu::always_inline]] inline BabIndex AppendOrdinaryTokens(LineState& ls, BabIndex t,
                                                            BabIndex last, BabIndex typeVerb,
                                                            bool alignAs, bool ifSplit,
                                                            std::size_t column, std::string& text,
                                                            std::string_view& pending) {
    const auto& g = Options.General;
    if (ls.splitHere) return t;
    // After a split at a comma the next token needs white space before it: its own will do.
    if (ls.forceBlank && (t > last || Tok(t).WhiteSpaceLeft.empty())) return t;
    if (ifSplit && ls.elseOnOwnLine && ls.prev != 0 && IsAny(Tok(ls.prev).Piece, "ELSE")) return t;
    const BabToken* const tokens = gTokens.data();
    const char* runStart = pending.data();
    const char* runEnd = pending.data() + pending.size();
    std::size_t size = text.size() + pending.size();
    for (; t <= last; ++t) {
        const BabToken& tok = tokens[static_cast<std::size_t>(t)];
        const std::string_view p = tok.Piece;
        std::string_view w = tok.WhiteSpaceLeft;
        if (p.empty() || tok.Class == TOKEN_COMMENT_BLANK_LABEL) break;
        if (t == typeVerb) break;
        if (ifSplit && (ls.prev == ls.thenTok || IsAny(p, "ELSE"))) break;
        const std::uint8_t kind = ORDINARY_CHAR_TABLE.kind[static_cast<unsigned char>(p[0])];
        if (kind != 0) {
            if ((kind & ORDINARY_SLOW) != 0) break;
            if ((kind & ORDINARY_COLON) != 0 && (p.size() != 1 || !IsSeparator(tok))) break;
            if ((kind & ORDINARY_COMMA) != 0 && (ls.isDecl || ls.isConst)) break;
            if ((kind & ORDINARY_WORD) != 0 && IsRuleWord(p)) break;
        }
        if (!HasNoTab(w)) break;
        if (t == ls.nextVarDrop) {
            // The loop variable after Next goes with its white space, as LaterTokenRules drops
            // it: the run of the line's text ends before it.
            if (!ls.isNext || !g.NextVariable || (kind & (ORDINARY_COLON | ORDINARY_PAREN | ORDINARY_COMMA)) != 0) break;
            if (runEnd != runStart) text.append(runStart, static_cast<std::size_t>(runEnd - runStart));
            runStart = runEnd = p.data() + p.size();
            ls.prev = t;
            continue;
        }
        if ((kind & ORDINARY_A) != 0 && alignAs && ls.parens % 2 == 0 && IsAny(p, "AS")) {
            // An aligned As: blanks up to its column, or one where the text reaches it.
            const std::size_t blanks = AlignedAsBlanks(static_cast<long>(size));
            if (blanks > BLANK_RUN_LENGTH) break;
            w = std::string_view(BLANK_RUN_TEXT.text, blanks); // appended below as other white space
        }
        const std::size_t added = w.size() + p.size();
        if (size + added > column) break;
        if ((kind & ORDINARY_PAREN) != 0 && p.size() == 1) ++ls.parens;
        if (w.data() != runEnd || p.data() != w.data() + w.size()) {
            if (runEnd != runStart) text.append(runStart, static_cast<std::size_t>(runEnd - runStart));
            runStart = w.data();
            if (p.data() != w.data() + w.size()) {
                AppendPart(text, w);
                runStart = p.data();
            }
        }
        runEnd = p.data() + p.size();
        size += added;
        ls.prev = t;
        ls.forceBlank = false;
        if ((kind & ORDINARY_COLON) != 0) {
            // The separator's own rules (LaterTokenRules'): the token after it is a split
            // point, which the general path handles.
            ls.splitHere = true;
            ls.isDecl = ls.isConst = ls.isDeclare = false; // a declaration ends here
            gLinePrefix.clear();
            ls.parens = 0;
            ls.isNext = false;
            ++t;
            break;
        }
    }
    pending = std::string_view(runStart, static_cast<std::size_t>(runEnd - runStart));
    return t;
}

// Spare text for one record's white space and corrected token, kept from record to record
// so that a record sets up no buffers of its own.
std::string mRecordWsBuf;
std::string mRecordPieceBuf;

// AppendPart for the long way, always inlined: in this large function GCC keeps it out of
// line, and a call per indentation or token costs more than the append itself.
[[gnu::always_inline]] inline void AppendLongWayPart(std::string& text, std::string_view part) {
    if (part.size() == 1) {
        text.push_back(part[0]);
    } else if (!part.empty()) {
        text.append(part.data(), part.size());
    }
}

// Processes tokens first..last of record n into text; afterContinued: the record before n
// is continued; word: what FirstTokenRules found of first, where a line starts (not joined).
// Returns false when writing failed.
bool ProcessRecord(LineState& ls, BabIndex n, BabIndex first, bool joined, bool afterContinued, FirstWord word,
                   std::string& text) {
    const BabRecord& rec = Rec(n);
    const BabIndex last = rec.LastToken;
    BabStatement& stmt = Stmt(rec.FirstStmt);
    const bool commentLine = stmt.Class == STMT_COMMENT || ls.commentAlone;
    const auto& g = Options.General;
    bool firstOfRecord = true;
    bool dropColon = false;
    bool dropNextWs = false; // a dropped line number's statement takes its computed indentation
    // With none of the options that act on a later token of a line, such a token only adds
    // its text (and the rules that track the line's words).
    const bool plainLater = mPlainLaterOptions && !Options.Spell.Enabled;
    // Reused for every token: their buffers outlive the loop. The piece shows the token's
    // own text unless a spelling correction put another into pieceBuf.
    std::string_view ws; // the token's own white space, blanks, or wsBuf
    std::string& wsBuf = mRecordWsBuf;
    std::string_view piece;
    std::string& pieceBuf = mRecordPieceBuf;
    const auto spellCheck = [&piece, &pieceBuf](const char* title, bool literal) {
        pieceBuf.assign(piece);
        SpellCheckToken(pieceBuf, title, literal);
        piece = pieceBuf;
    };

    // Without those options the first token's text (and its white space, where that stays
    // as read) waits here, so that the later tokens after it in the line join it in one append.
    std::string_view pending;

    // Otherwise an ordinary later token takes a lane of its own (spelling aside).
    const bool ordinaryLane = !plainLater && !Options.Spell.Enabled;
    // Parameters (in parentheses, or on a continuation line) keep their As as written.
    // A statement split off the line is a line of its own: its class decides from there on.
    bool declStatement = stmt.Class == STMT_DECLARATION;
    bool alignAs = g.AlignAs && declStatement && (joined || !afterContinued);
    // Past the continuation column a token may be moved onto a continuation line.
    std::size_t column = static_cast<std::size_t>(-1);
    if (g.InsertContinuations) column = g.ContinuationColumn > 0 ? static_cast<std::size_t>(g.ContinuationColumn) : 0;
    // A single-line If being split breaks after its Then and around its Else; only an If split
    // off the line is planned again below.
    bool ifSplit = g.SplitIfs && ls.isIf && ls.ifSplittable && !ls.noSplits;
    // The verb Type starts a block whose lines are classified again: 0 when it is no Type.
    const BabIndex typeVerb = stmt.Verb != 0 && IsAny(Tok(stmt.Verb).Piece, "TYPE") ? stmt.Verb : 0;

    for (BabIndex t = first; t <= last; ++t) {
        if (plainLater && !firstOfRecord && !dropColon && !dropNextWs && !ls.forceBlank) {
            t = AppendPlainTokens(ls, t, last, stmt.Verb, text, pending);
            pending = {};
            if (t > last) break;
        } else if (ordinaryLane && !firstOfRecord && !dropColon && !dropNextWs) {
            t = AppendOrdinaryTokens(ls, t, last, typeVerb, alignAs && !ls.continuationInserted, ifSplit, column,
                                     text, pending);
            if (t > last) break;
        }
        if (!pending.empty()) {
            text.append(pending.data(), pending.size());
            pending = {};
        }
        BabToken& tok = Tok(t);
        if (first == last && tok.Piece.empty()) break;
        if (t == typeVerb) ReclassifyTypeBlock(n);
        if (!tok.Piece.empty() && tok.Piece.front() == '#' && tok.Piece.back() != '#') tok.Class = TOKEN_WORD;

        const std::string_view own = tok.WhiteSpaceLeft;
        const bool ownBlanks = HasNoTab(own);
        ws = ownBlanks ? own : TabbedWhiteSpace(own, wsBuf);
        // A tab width of 0 must not join two words that only a tab kept apart (Dim<tab>x).
        if (ws.empty() && !tok.WhiteSpaceLeft.empty() && !firstOfRecord) ws = " ";
        if (firstOfRecord && !joined && ls.hasLabelIndent) ws = gLabelIndent;
        piece = tok.Piece;
        const bool splitPoint = ls.splitHere;
        ls.splitHere = false;
        bool consumed = false;

        if (firstOfRecord && !joined) {
            bool keep = false;
            long indent = FirstTokenIndent(ls, t, n, ws, keep, word);
            // A line that continues a statement stands one level in from the statement's
            // first line, where an inserted continuation line stands, so a second run
            // keeps both where they are.
            const bool continuesStatement = afterContinued && !commentLine;
            if (continuesStatement && !keep) indent = mStatementIndent + IA();
            if (!continuesStatement && !commentLine) mStatementIndent = indent > 0 ? indent : 0;
            if (!keep) ws = IndentBlanks(indent, wsBuf);
            if (g.SplitMultiLines) { // worked out when a statement is split off, most lines have none
                ls.levelsFrom = t;
                ls.levelsRecord = n;
            }
            const long column = indent > 0 ? indent : 0;
            // A comment after a continued statement stands where the statement starts,
            // whether its continuation lines were read or are inserted by this run; a
            // blank line, which may be removed, is no prior line.
            if (!commentLine && !continuesStatement && Stmt(Rec(n).FirstStmt).Class != STMT_BLANK) {
                mPrevIndent = static_cast<std::int16_t>(column);
            }
            if (ls.isIf) mSplitIfIndent = column;
        } else {
            if (firstOfRecord && !text.empty()) ws = " ";
            if (HasLaterTokenRule(ls, t, tok.Piece)) LaterTokenRules(ls, t, text, piece);
        }

        // Multi-statement split.
        bool didMultiSplit = false;
        bool splitCommentGoes = false; // a comment after a separator goes with it
        if (g.SplitMultiLines && splitPoint && ls.prev != 0 && Tok(ls.prev).Piece == ":" &&
            tok.Piece != "=") {
            const bool inSingleLineIf = ls.isIf && ls.ifSingleLine && mInIf;
            if (!g.SplitIfs && inSingleLineIf) WriteSplitWarning(text);
            const bool allowed = !ls.noSplits && t <= ls.cutoff && !(inSingleLineIf && !g.SplitIfs);
            // Only a comment that goes follows the separator: the line just loses both.
            // So does one split off as a stand-alone comment where those are removed.
            const bool inSplitIfPart = mInIf && ls.isIf && ls.ifSingleLine;
            const bool onlyRemovedComment =
                IsComment(tok) && !commentLine && t == last && !sbCommentContinues(tok.Piece) &&
                (Options.Comments.InLine == INLINE_REMOVE ||
                 (Options.Comments.StandAlone == STANDALONE_REMOVE && !inSplitIfPart));
            // In a part of a split If only an End If can follow a comment split off, whose
            // level a stand-alone comment may take: the comment stays as the part's in-line
            // comment instead, which the separator before it only kept apart. (A Rem, a
            // statement of its own, keeps the If whole.)
            const bool commentStays = IsComment(tok) && !commentLine && inSplitIfPart;
            if (allowed && (onlyRemovedComment || commentStays)) {
                if (!text.empty() && text.back() == ':') text.pop_back();
                TrimTrailingBlanks(text);
                splitCommentGoes = onlyRemovedComment;
            } else if (allowed) {
                // The line is written from text itself: it is cleared for the next part anyway.
                if (!text.empty() && text.back() == ':') text.pop_back();
                // A second run would drop the blanks before the separator.
                TrimTrailingBlanks(text);
                // An empty statement ("a:: b") makes no line: a blank line there would be
                // removed by the next run where blank lines are.
                if (!IsBlankLine(text) && !Emit(text)) return false;
                StartSplitOffLine(ls);
                if (!BlankLineBetweenParts(ls, t, last)) return false;
                std::string_view lineIndent(text.data(), LineIndentLength(text));
                std::string underLabel;
                if (!didMultiSplit && !joined && !afterContinued && !ls.hasLabelIndent && first == rec.FirstToken &&
                    IsLabel(Tok(first))) {
                    // The line's label stays before its statement: what is split off stands
                    // under the statement, not under the label.
                    const std::string_view label = Tok(first).Piece;
                    std::size_t at = lineIndent.size();
                    if (text.compare(at, label.size(), label) == 0) {
                        at += label.size();
                        if (at < text.size() && text[at] == ':') ++at;
                        at += LeadingBlanks(std::string_view(text).substr(at));
                        underLabel.assign(text, 0, at);
                        for (char& c : underLabel) {
                            if (c != '\t') c = ' ';
                        }
                        lineIndent = underLabel;
                    }
                }
                if (inSplitIfPart) {
                    mInSplitIf = true;
                    ws = BlankRun(SplitIfStatementIndent(ls, t, n, false), wsBuf);
                } else if (Options.Indentation.AsIs) {
                    wsBuf.assign(lineIndent.data(), lineIndent.size());
                    ws = wsBuf;
                } else {
                    ws = BlankRun(SplitOffIndent(ls, t, n, lineIndent), wsBuf);
                }
                text.clear();
                didMultiSplit = true;
                declStatement = Stmt(StatementOf(t, n)).Class == STMT_DECLARATION;
                alignAs = g.AlignAs && declStatement && (joined || !afterContinued);
                // A declaration split off a line is split at its commas as on a line of its
                // own (a Const after the separator has set its prefix already).
                if (IsAny(tok.Piece, "DIM", "STATIC", "GLOBAL", "PUBLIC", "PRIVATE")) {
                    ls.isDecl = true;
                    ls.isConst = false;
                    gLinePrefix = tok.Piece;
                    ls.prefixFirst = ls.prefixLast = t;
                }
                // A Next split off a line loses its variable as one on a line of its own does.
                if (IsAny(tok.Piece, "NEXT")) {
                    ls.isNext = true;
                    ls.nextVarDrop = SingleNextVariable(t, last);
                }
                // An If split off a line is planned as a line of its own, so that it is
                // split now, as a second run would split it.
                if (g.SplitIfs && !ls.isIf && IsIfStart(t, t)) {
                    ls.isIf = true;
                    mInIf = true;
                    ls.cutoff = NO_CUTOFF;
                    ls.thenTok = 0;
                    ls.ifSingleLine = ls.ifSplittable = ls.elseOnOwnLine = false;
                    mSplitIfIndent = static_cast<long>(ws.size());
                    PlanLine(ls, t, ls.planLast, ls.planContinued);
                    ifSplit = ls.ifSplittable && !ls.noSplits;
                }
            }
        }

        // Single-line If split.
        bool partBegun = didMultiSplit && mInSplitIf; // a part of a split If begins at t
        if (g.SplitIfs && ls.isIf && ls.ifSplittable && !ls.noSplits && t <= ls.cutoff &&
            !IsComment(tok) && !IsBlankToken(tok) && !IsSeparator(tok)) {
            const bool atSplitPoint = splitPoint && !didMultiSplit;
            if (ls.prev != 0 && ls.prev == ls.thenTok && !atSplitPoint) {
                if (!Emit(text) || !BlankLineBetweenParts(ls, t, last)) return false;
                StartSplitOffLine(ls);
                text.clear();
                mInSplitIf = true;
                ws = BlankRun(SplitIfStatementIndent(ls, t, n, true), wsBuf);
                partBegun = true;
                if (IsAny(tok.Piece, "ELSE")) { // empty Then part
                    ls.elseOnOwnLine = true;
                    ws = BlankRun(SplitElseIndent(), wsBuf);
                }
            } else if (mInSplitIf && !atSplitPoint && IsAny(tok.Piece, "ELSE")) {
                if (!IsBlankLine(text) && (!Emit(text) || !BlankLineBetweenParts(ls, t, last))) return false;
                StartSplitOffLine(ls);
                text.clear();
                ls.elseOnOwnLine = true;
                ws = BlankRun(SplitElseIndent(), wsBuf);
            } else if (mInSplitIf && !atSplitPoint && ls.elseOnOwnLine && ls.prev != 0 &&
                       IsAny(Tok(ls.prev).Piece, "ELSE")) {
                if (!Emit(text) || !BlankLineBetweenParts(ls, t, last)) return false;
                StartSplitOffLine(ls);
                text.clear();
                ws = BlankRun(SplitIfStatementIndent(ls, t, n, true), wsBuf);
                partBegun = true;
            }
            if (partBegun && t == ls.cutoff && IsIfStart(t, t)) {
                ifSplit = PlanNestedIf(ls, t, static_cast<long>(ws.size()));
            }
        }

        // In-line comment; one split off starts a stand-alone comment line, placed as one.
        bool dropped = splitCommentGoes;
        if (IsComment(tok) && !commentLine && !didMultiSplit && !dropped) {
            const auto& c = Options.Comments;
            if (c.InLine == INLINE_REMOVE) {
                // A comment ending in " _" takes the next line with it: removing it would
                // turn that line into code.
                if (sbCommentContinues(tok.Piece)) {
                    Warn("Comment not removed, it continues onto the next line", tok.Piece);
                } else {
                    dropped = true;
                }
            } else if (c.InLine == INLINE_COLUMN) {
                if (didMultiSplit) {
                    // Split off onto a line of its own, it stands where the next run puts that
                    // stand-alone comment, not at the column.
                } else if (static_cast<long>(text.size()) < c.InLineColumn) {
                    ws = BlankRun(c.InLineColumn - static_cast<long>(text.size()), wsBuf);
                } else if (c.InLineNext && AttributeLineFollows(n)) {
                    // An Attribute line must follow its procedure or variable directly.
                    if (!ls.commentKeptWarned) {
                        ls.commentKeptWarned = true;
                        Warn("Comment not moved to the next line, an Attribute line follows", tok.Piece);
                    }
                } else if (long indent = 0; c.InLineNext && MovedCommentIndent(n, text, indent)) {
                    if (!IsBlankLine(text) && !Emit(text)) return false;
                    text.clear();
                    ls.unbreakableSize = 0;
                    ws = BlankRun(indent, wsBuf);
                }
            }
            if (!dropped && Options.Spell.Enabled && Options.Spell.Comments) {
                spellCheck("Comment", false);
            }
        }

        // Declaration split at a comma.
        const bool declComma = tok.Piece == "," && (ls.isDecl || ls.isConst) && stmt.Class != STMT_PROC_START;
        if (declComma && ls.noDeclSplits) {
            const bool wouldSplit = (g.SplitConsts && ls.isConst) ||
                                    (g.SplitDeclarations && ls.parens % 2 == 0 && ls.isDecl);
            if (wouldSplit && !ls.declSplitWarned) {
                ls.declSplitWarned = true;
                const std::string line = fsRecordTextAsRead(n);
                Warn("Declaration not split, it is continued on the next line",
                     std::string_view(line).substr(LeadingWhiteSpace(line).size()));
            }
        } else if (declComma) {
            if (g.SplitConsts && ls.isConst) {
                if (!Emit(text)) return false;
                SplitDeclarationIndent(ls, text); // the indentation stays, the prefix follows
                text += gLinePrefix;
                ls.isDecl = false;
                consumed = true;
            } else if (g.SplitDeclarations && ls.parens % 2 == 0 && ls.isDecl) {
                if (!Emit(text)) return false;
                const std::string_view body(text);
                const char lastChar = body.empty() ? '\0' : body.back();
                if (!ContainsAsClause(body) && std::string_view("%#@!$&").find(lastChar) == std::string_view::npos) {
                    std::string line = "WARNING: Declaration not typed: ";
                    line += text;
                    line += " Procedure: ";
                    line += mCurProc;
                    sbLogWrite(line);
                }
                SplitDeclarationIndent(ls, text);
                text += gLinePrefix;
                consumed = true;
            }
            if (consumed) ls.forceBlank = true;
        }

        // Spelling of literals and comment lines.
        if (Options.Spell.Enabled) {
            if (Options.Spell.CodeLiterals && tok.Class == TOKEN_LITERAL && !piece.empty() &&
                piece.front() == '"' && !ls.isDeclare) {
                spellCheck("Code Literal", true);
            } else if (Options.Spell.Comments && commentLine) {
                spellCheck("Comment", false);
            }
        }

        // Append.
        if (dropColon && tok.Class == TOKEN_COLON) {
            dropColon = false;
            ls.splitHere = false;
        } else if (!consumed && !dropped && !piece.empty() &&
                   ((FirstCharKind(piece) & FIRST_BLANK) == 0 || !IsBlankText(piece))) {
            dropColon = false;
            // Parameters (in parentheses, or on a continuation line) keep their As as written.
            const bool continuationLine = (!joined && afterContinued) || ls.continuationInserted;
            if (IsAny(tok.Piece, "AS") && g.AlignAs && declStatement && !continuationLine &&
                ls.parens % 2 == 0) {
                ws = BlankRun(static_cast<long>(AlignedAsBlanks(static_cast<long>(text.size()))), wsBuf);
            }
            if (ls.forceBlank && ws.empty()) ws = " ";
            ls.forceBlank = false;
            // Most tokens fit before the continuation column: only the others are looked at.
            const bool pastColumn =
                static_cast<long>(text.size() + ws.size() + piece.size()) > g.ContinuationColumn;
            if (g.InsertContinuations && pastColumn && !SeparatorSplitOff(ls, t, last) &&
                !InsertContinuation(ls, n, t, firstOfRecord && !joined, firstOfRecord && joined, commentLine, text, ws,
                                    wsBuf, ls.contIndent)) {
                return false;
            }
            if (g.KillNumericLabels && IsLabel(tok) && MayKillLineNumber(t, rec.FirstToken, last)) {
                piece = {};
                dropColon = true;
                dropNextWs = !Options.Indentation.AsIs;
            } else if (dropNextWs && !piece.empty()) {
                ws = {};
                dropNextWs = false;
            }
            if (plainLater && firstOfRecord && piece.data() == tok.Piece.data()) {
                // Here only a label's white space can be other than blanks: where the blanks
                // are as many as read, the line's own text before the token serves.
                if (ownBlanks && !ls.hasLabelIndent && ws.size() == own.size() &&
                    own.data() + own.size() == piece.data()) {
                    pending = std::string_view(own.data(), own.size() + piece.size());
                } else {
                    AppendLongWayPart(text, ws);
                    pending = piece;
                }
            } else if (ordinaryLane && piece.data() == tok.Piece.data()) {
                // The token's own text waits, so that the ordinary tokens after it join it.
                if (ws.data() == own.data() && ws.size() == own.size() && own.data() + own.size() == piece.data()) {
                    pending = std::string_view(own.data(), own.size() + piece.size());
                } else {
                    AppendLongWayPart(text, ws);
                    pending = piece;
                }
            } else {
                AppendLongWayPart(text, ws);
                AppendLongWayPart(text, piece);
            }
        }
        firstOfRecord = false;
        ls.prev = t;
    }
    if (!pending.empty()) text.append(pending.data(), pending.size());
    // A line that held only a line number that went is a blank line, as the next run reads it.
    if (dropColon && text.find_first_not_of(' ') == std::string::npos) text.clear();
    return true;
}

// The later words whose rules still matter when no option splits or drops anything: those
// that set the block flags, the Case depth or the If state (Sub, Function, Property, Select, If).
inline bool HasPlainRecordRule(std::string_view p, std::uint8_t kind) {
    const std::size_t size = p.size();
    if ((kind & FIRST_EDITS_TEXT) != 0) return size == 3 || size == 6 || size == 8;
    return size == 2 && (kind & FIRST_RULE) != 0 && UpperAscii(p[0]) == 'I';
}

// One run of the line's own text onto the output line. Flattened so that the library's
// append is inlined here, however the function around it grows: the plain lane appends about
// once a record.
[[gnu::flatten]] inline void AppendRun(std::string& text, const char* run, std::size_t size) {
    text.append(run, size);
}

// The plain lane's converted white space lives here until appended: kept from record to
// record, so that no record makes and drops a string of its own.
std::string gPlainWhiteSpace; // for the whole run

// Builds record n with mPlainRecords on: the first token takes its indentation, the tokens
// after it their own text and white space, in as few appends as the line's own text allows.
// afterContinued: the record before n is continued; continued: n itself is.
// ls holds what the first token's rules found.
// word: what FirstTokenRules found of the first token.
[[gnu::noinline]] void OutputPlainRecord(LineState& ls, BabIndex n, bool afterContinued, bool continued, FirstWord word,
                                         std::string& text) {
    const BabRecord& rec = Rec(n);
    const BabIndex first = rec.FirstToken;
    const BabIndex last = rec.LastToken;
    const BabStatement& stmt = Stmt(rec.FirstStmt);
    const bool commentLine = stmt.Class == STMT_COMMENT;
    BabToken* const tokens = gTokens.data();
    std::string& wsBuf = gPlainWhiteSpace;
    const char* runStart = nullptr;
    const char* runEnd = nullptr;
    const auto flush = [&]() {
        if (runEnd != nullptr) AppendRun(text, runStart, static_cast<std::size_t>(runEnd - runStart));
        runStart = runEnd = nullptr;
    };
    // A token whose word could change its class or its statement's goes the long way.
    const auto classRules = [&](BabToken& tok, BabIndex t) {
        const std::string_view p = tok.Piece;
        if (t == stmt.Verb && IsAny(p, "TYPE")) ReclassifyTypeBlock(n);
        if (!p.empty() && p.front() == '#' && p.back() != '#') tok.Class = TOKEN_WORD;
    };

    BabToken& head = tokens[static_cast<std::size_t>(first)];
    if (!(first == last && head.Piece.empty())) {
        classRules(head, first);
        const std::string_view own = head.WhiteSpaceLeft;
        const bool ownBlanks = HasNoTab(own);
        std::string_view ws = ownBlanks ? own : TabbedWhiteSpace(own, wsBuf);
        // Indentation kept as read is the line's own white space, whatever the line holds.
        bool keep = Options.Indentation.AsIs;
        long indent = keep ? static_cast<long>(ws.size()) : PlainFirstIndent(ls, n, ws, keep, word);
        const bool continuesStatement = afterContinued && !commentLine;
        if (continuesStatement && !keep) indent = mStatementIndent + IA();
        if (!continuesStatement && !commentLine) mStatementIndent = indent > 0 ? indent : 0;
        if (!keep) ws = IndentBlanks(indent, wsBuf);
        const long column = indent > 0 ? indent : 0;
        if (!commentLine && !continuesStatement && Stmt(Rec(n).FirstStmt).Class != STMT_BLANK) {
            mPrevIndent = static_cast<std::int16_t>(column);
        }
        if (ls.isIf) mSplitIfIndent = column;
        const std::string_view piece = head.Piece;
        // Blank text starts with a blank: the first character rules out the most of the tokens.
        if (!piece.empty() && ((FirstCharKind(piece) & FIRST_BLANK) == 0 || !IsBlankText(piece))) {
            // Where the blanks are as many as read, the line's own text before the token serves.
            if (ownBlanks && ws.size() == own.size() && own.data() + own.size() == piece.data()) {
                runStart = own.data();
            } else {
                AppendPart(text, ws);
                runStart = piece.data();
            }
            runEnd = piece.data() + piece.size();
        }
    }

    constexpr std::uint8_t OWN_RULES = FIRST_HASH | FIRST_BLANK | FIRST_PLAIN_RULE;
    // A later verb's rule, once, before the walk: no token of the record reads what it changes.
    const BabIndex verb = stmt.Verb;
    if (verb > first && verb <= last && IsAny(tokens[static_cast<std::size_t>(verb)].Piece, "TYPE")) {
        ReclassifyTypeBlock(n);
    }
    // The loop variable a Next drops goes with its white space; it is the record's last token.
    const BabIndex walkLast = ls.nextVarDrop == last && last > first ? last - 1 : last;
    for (BabIndex t = first + 1; t <= walkLast; ++t) {
        BabToken& tok = tokens[static_cast<std::size_t>(t)];
        const std::string_view p = tok.Piece;
        const std::string_view w = tok.WhiteSpaceLeft;
        // The most of the tokens: their white space and text follow the text before them in
        // the line, no tab in the white space, no rule of their own. Tested in this order, a
        // character is read only where the line's text goes on. No run (runEnd null) needs no
        // test of its own: a token that is not empty never lies at null.
        if (w.data() == runEnd && p.data() == w.data() + w.size() && !p.empty() &&
            (FIRST_CHAR_TABLE.kind[static_cast<unsigned char>(p[0])] & OWN_RULES) == 0 &&
            (w.size() <= 1 ? *runEnd != '\t' : HasNoTab(w))) {
            runEnd = p.data() + p.size();
            continue;
        }
        const std::uint8_t kind = FirstCharKind(p);
        if ((kind & FIRST_HASH) != 0 && p.back() != '#') tok.Class = TOKEN_WORD;
        if (HasPlainRecordRule(p, kind)) {
            flush(); // the rules for Sub, Function and Property may edit the text so far
            ls.prev = t - 1;
            std::string_view kept = p;
            LaterTokenRules(ls, t, text, kept);
        }
        if (p.empty() || ((kind & FIRST_BLANK) != 0 && IsBlankText(p))) continue;
        if (HasNoTab(w)) {
            if (runEnd != nullptr && w.data() == runEnd && p.data() == w.data() + w.size()) {
                runEnd = p.data() + p.size();
                continue;
            }
            flush();
            runStart = w.empty() ? p.data() : w.data();
            if (!w.empty() && p.data() != w.data() + w.size()) {
                AppendPart(text, w);
                runStart = p.data();
            }
        } else {
            std::string_view ws = TabbedWhiteSpace(w, wsBuf);
            // A tab width of 0 must not join two words that only a tab kept apart (Dim<tab>x).
            if (ws.empty()) ws = " ";
            flush();
            AppendPart(text, ws);
            runStart = p.data();
        }
        runEnd = p.data() + p.size();
    }
    flush();

    if (mInSplitIf && IsAny(Tok(last).Piece, "THEN")) mInSplitIf = false;
    if (continued) text += CONTINUATION_MARK;
}

// Whether a later word of the record could make it a declaration whose commas split it
// (Const, and Sub, Function or Property after Static and the like).
[[gnu::noinline]] bool HasDeclarationWord(BabIndex first, BabIndex last) {
    for (BabIndex t = first + 1; t <= last; ++t) {
        const std::string_view p = Tok(t).Piece;
        if ((FirstCharKind(p) & FIRST_RULE) != 0 && IsAny(p, "CONST", "SUB", "FUNCTION", "PROPERTY")) return true;
    }
    return false;
}

// Whether none of the options that split, join, drop, move or align anything can act on
// record n (not joined to the next, its first token first, no label there): then
// OutputPlainRecord writes what the long way would. When in doubt, the answer is no.
// ls holds what the first token's rules found; spelling is off. afterContinued: the record
// before n is continued.
bool IsPlainRecord(const LineState& ls, BabIndex n, bool afterContinued) {
    const BabRecord& rec = Rec(n);
    const BabStatement& stmt = Stmt(rec.FirstStmt);
    const BabIndex first = rec.FirstToken;
    const BabIndex last = rec.LastToken;
    // A Next goes the plain way where its loop variable, if it drops one, is its last token.
    if (ls.isIf || (ls.isNext && ls.nextVarDrop != 0 && ls.nextVarDrop != last) || rec.FirstStmt != rec.LastStmt) {
        return false;
    }
    if (stmt.Verb != 0 && IsAny(Tok(stmt.Verb).Piece, "TYPE")) return false;
    const BabToken* const tokens = gTokens.data();
    const BabToken& head = tokens[static_cast<std::size_t>(first)];
    const bool commentLine = stmt.Class == STMT_COMMENT;
    if (head.Class == TOKEN_COLON || IsLabel(head) || (IsComment(head) && !commentLine)) return false;
    const auto isComma = [](std::string_view p) { return p.size() == 1 && p[0] == ','; };
    bool comma = isComma(head.Piece);
    std::size_t length = head.Piece.size();
    for (BabIndex t = first + 1; t <= last; ++t) {
        const BabToken& tok = tokens[static_cast<std::size_t>(t)];
        const std::string_view p = tok.Piece;
        const std::string_view w = tok.WhiteSpaceLeft;
        length += w.size() + p.size();
        comma |= isComma(p);
        if (tok.Class >= TOKEN_COMMENT_BLANK_LABEL) {
            if (tok.Class == TOKEN_COLON || (tok.Detail == DETAIL_COMMENT && !commentLine)) return false;
        }
        // A tab would change the white space's length, which the continuation column needs.
        if (w.size() == 1 ? w[0] == '\t' : (w.size() > 1 && w.find('\t') != std::string_view::npos)) return false;
    }
    const auto& g = Options.General;
    if (comma && stmt.Class != STMT_PROC_START && (g.SplitConsts || g.SplitDeclarations) &&
        (ls.isDecl || ls.isConst || HasDeclarationWord(first, last))) {
        return false;
    }
    if (g.AlignAs && stmt.Class == STMT_DECLARATION) {
        for (BabIndex t = first; t <= last; ++t) {
            if (IsAny(tokens[static_cast<std::size_t>(t)].Piece, "AS")) return false;
        }
    }
    if (g.InsertContinuations && !commentLine) {
        // The most the indentation can be: no token may reach past the column.
        const auto& ind = Options.Indentation;
        long indent = 0;
        if (ind.AsIs) {
            if (!HasNoTab(head.WhiteSpaceLeft)) return false;
            indent = static_cast<long>(head.WhiteSpaceLeft.size());
        } else if (IA() < 0) {
            return false;
        } else if (afterContinued) {
            indent = mStatementIndent + IA(); // one level in from the statement's first line
        } else if (ind.CodeLine != CODE_LINE_NO_INDENT) {
            indent = static_cast<long>(IA()) * (Level(rec) + BaseExtra() + mCaseDepth + 1);
        }
        if (indent + static_cast<long>(length) > g.ContinuationColumn) return false;
    }
    return true;
}

// The #If nesting for a record that starts with "#" (rec), or that follows an #End If.
[[gnu::noinline, gnu::cold]] void TrackDirective(const BabRecord& rec) {
    if (mDirectiveClosed) {
        mDirectiveClosed = false;
        if (!mDirectivesAtMargin.empty()) mDirectivesAtMargin.pop_back();
    }
    const std::string_view p = Tok(rec.FirstToken).Piece;
    if (p.empty() || p[0] != '#') return;
    const std::string_view word = DirectiveWord(rec.FirstToken);
    if (IsAny(word, "IF")) {
        mDirectivesAtMargin.push_back(!mInProcedure);
    } else if (IsAny(word, "END")) {
        mDirectiveClosed = true; // after its own line is placed
    }
}

// Keeps mInProcedure for record rec, which is about to be written: a procedure's lines
// are those from its start to its end, both included.
inline void TrackProcedure(const BabRecord& rec) {
    if (mLeavingProcedure) {
        mInProcedure = false;
        mLeavingProcedure = false;
    }
    if (Stmt(rec.FirstStmt).Class == STMT_PROC_START) mInProcedure = true;
    if (Stmt(rec.LastStmt).Class == STMT_PROC_END) mLeavingProcedure = true;
    const std::string_view p = Tok(rec.FirstToken).Piece;
    if (mDirectiveClosed || (!p.empty() && p[0] == '#')) [[unlikely]] TrackDirective(rec);
}

// Whether record n is text of the comment before it (IsCommentContinuation), and whether the
// record before it is continued: both from one look at that record's last token, which most
// often settles the first too.
[[gnu::always_inline]] inline bool CommentTextFollows(BabIndex n, bool& afterContinued) {
    afterContinued = false;
    if (n <= 1) return false;
    const BabRecord& before = Rec(n - 1);
    if (before.FirstToken == 0) return false;
    const BabToken& last = Tok(before.LastToken);
    afterContinued = (last.FlagsOut & TOKEN_CONTINUED) != 0;
    if (IsComment(last)) return sbCommentContinues(last.Piece);
    if (!afterContinued && last.Piece != "_") return false;
    return IsCommentContinuation(n - 1);
}

// The longest the line joined from records start..last can be as written: its indentation
// (first: its first token, word: what FirstTokenRules found of it), each record's text after
// a blank, and the blanks an aligned As or an in-line comment at its column may add.
std::size_t JoinedLineBound(const LineState& ls, BabIndex start, BabIndex last, BabIndex first, FirstWord word) {
    std::size_t len = 0;
    for (BabIndex r = start; r <= last; ++r) len += TrimmedLength(r) + 1;
    // Worked out on copies: the long way works the indentation out again as it writes.
    LineState copy = ls;
    const std::int16_t caseDepth = mCaseDepth;
    const std::string ws = ls.hasLabelIndent ? gLabelIndent : ConvertWhiteSpace(Tok(first).WhiteSpaceLeft);
    bool keep = false;
    const long indent = FirstTokenIndent(copy, first, start, ws, keep, word);
    mCaseDepth = caseDepth;
    const std::size_t blanks = keep ? ws.size() : static_cast<std::size_t>(indent > 0 ? indent : 0);
    len += std::min(blanks, MAX_LEADING_BLANKS);
    const auto& g = Options.General;
    if (g.AlignAs && g.AlignAsColumn > 0 && Stmt(Rec(start).FirstStmt).Class == STMT_DECLARATION) {
        len += static_cast<std::size_t>(g.AlignAsColumn);
    }
    const BabToken& tail = Tok(Rec(last).LastToken);
    const auto& c = Options.Comments;
    if (IsComment(tail) && c.InLine == INLINE_COLUMN && c.InLineColumn > 0) {
        len = std::max(len, static_cast<std::size_t>(c.InLineColumn) + tail.Piece.size());
    }
    return len;
}

// Where the one line record start..last make (last > start: joined) would be longer than
// Visual Basic reads, text becomes the records as read, with a warning. A line of several
// that the layout wrote is left to sbDoEmitLine, which takes the blanks it can spare.
[[gnu::noinline, gnu::cold]] void KeepWithinLineLength(BabIndex start, BabIndex last, std::string& text) {
    const std::size_t lead = LineIndentLength(text);
    const std::size_t written = text.size() - (lead > MAX_LEADING_BLANKS ? lead - MAX_LEADING_BLANKS : 0);
    if (written <= VB3_MAX_LINE_LENGTH || mLayoutLines > 0 || Options.Dialect.Current == DIALECT_VB3) return;
    std::string kept;
    bool fits = true; // a line read too long is only said to be so, as it is written
    for (BabIndex r = start; r <= last; ++r) {
        std::string line = fsRecordTextAsRead(r);
        TrimTrailingBlanks(line);
        if (IsContinued(r)) line += CONTINUATION_MARK; // the reader took it off
        fits = fits && line.size() <= VB3_MAX_LINE_LENGTH;
        if (r > start) kept += "\r\n";
        kept += line;
    }
    if (fits) {
        Warn("Line kept as read, spruced it would be longer than Visual Basic reads",
             std::string_view(kept).substr(LeadingWhiteSpace(kept).size(), 80));
    }
    text = std::move(kept);
}

[[gnu::noinline]] bool CommentTextFollowsAside(BabIndex n, bool& afterContinued) {
    return CommentTextFollows(n, afterContinued);
}

} // namespace

void SetLayoutPlainLaneOff(bool off) { gPlainLaneOff = off; }

bool sbLineNumberLeavesComment(BabIndex n) {
    if (!Options.General.KillNumericLabels || n < 1 || n > nRecords) return false;
    const BabRecord& rec = Rec(n);
    const BabIndex first = rec.FirstToken;
    if (first == 0 || (Stmt(rec.FirstStmt).Flags & STMT_LABELLED) == 0 || IsCommentContinuation(n)) return false;
    if (n > 1 && Rec(n - 1).FirstToken != 0 && IsContinued(n - 1)) return false;
    if (!MayKillLineNumber(first, first, rec.LastToken, true)) return false;
    const BabIndex next = AfterLabel(first, rec.LastToken);
    return !SomethingFollows(next, rec.LastToken, false) && SomethingFollows(next, rec.LastToken, true);
}

bool sbLastRecordSplit() { return mLastRecordSplit; }

void SetLayoutBeforeFirstLine(LayoutBeforeFirstLine hook) { gBeforeFirstLine = std::move(hook); }

// A line continued on the lines after record n starts a block as it would on one line: an
// Exit Sub or Declare Function on a continuation line ("If a Then _" / "Exit Sub") makes it
// none, as on the line joined, so that a line broken by an inserted continuation gets
// the blank lines of the line it was.
void ContinuedBlockStart(BabIndex n) {
    if (!mBlockStart || !IsContinued(n)) return;
    // An If stays a block start however its statements end (If a Then _ / Exit Sub), as
    // on one line.
    const BabStatement& first = Stmt(Rec(n).FirstStmt);
    const bool isIf = first.Verb != 0 && IsAny(Tok(first.Verb).Piece, "IF");
    std::string_view prev = Tok(Rec(n).LastToken).Piece;
    for (BabIndex r = n + 1; r <= nRecords && IsContinued(r - 1); ++r) {
        const BabRecord& rec = Rec(r);
        if (rec.FirstToken == 0) return;
        for (BabIndex t = rec.FirstToken; t <= rec.LastToken; ++t) {
            const std::string_view p = Tok(t).Piece;
            if (p.empty() || IsBlankText(p)) continue;
            if (IsAny(p, "SUB", "FUNCTION", "PROPERTY") && IsAny(prev, "DECLARE", "EXIT", "PTRSAFE", "END") &&
                !(isIf && IsAny(prev, "EXIT"))) {
                mBlockStart = false;
                return;
            }
            prev = p;
        }
    }
}

void sbLineBlockKind(BabIndex n, bool& start, bool& end) {
    start = end = false;
    if (n < 1 || n > nRecords || Rec(n).FirstToken == 0) return;
    bool afterContinued = false;
    if (CommentTextFollowsAside(n, afterContinued) || afterContinued) return;
    const BabRecord& rec = Rec(n);
    const SavedLineFlags saved;
    mBlockStart = mBlockEnd = false;
    LineState ls;
    bool labelLine = false;
    const BabIndex first = FirstLineToken(n, labelLine);
    FirstTokenRulesAside(ls, first, rec.LastToken);
    // The later words that set the flags before the line's first part is written.
    for (BabIndex t = first + 1; t <= rec.LastToken && !IsSeparator(Tok(t)); ++t) {
        if (!IsAny(Tok(t).Piece, "SUB", "FUNCTION", "PROPERTY")) continue;
        const std::string_view prev = Tok(t - 1).Piece;
        if (ls.isIf && IsAny(prev, "EXIT")) continue;
        mBlockStart = !IsAny(prev, "DECLARE", "EXIT", "PTRSAFE", "END");
    }
    ContinuedBlockStart(n);
    start = mBlockStart;
    end = mBlockEnd;
}

namespace {

void LayOutSourceRecord(BabIndex& n, std::string& text) {
    Status = 0;
    Reason = 0;
    text.clear();
    mBeforeFirstLineDone = false;
    mHeaderLine = mBlockStart = mBlockEnd = false;
    mLastRecordSplit = false;
    if (n < 1 || n > nRecords || Rec(n).FirstToken == 0) return;
    // Only computed indentation asks where a line lies.
    if (!Options.Indentation.AsIs) TrackProcedure(Rec(n));

    // The line is part of a comment: nothing on it is code, so it is written as read, byte
    // for byte (a blank after its " _" too: the next line may be more of the comment).
    bool continuationRecord = false;
    if (CommentTextFollows(n, continuationRecord)) {
        text = fsRecordTextAsRead(n);
        if (IsContinued(n)) text += CONTINUATION_MARK; // the reader took it off
        if (!IsBlankText(text)) {
            Warn("Line kept as read, it belongs to the comment before it",
                 std::string_view(text).substr(LeadingWhiteSpace(text).size()));
        }
        return;
    }

    const BabIndex start = n;
    const bool startContinued = IsContinued(start);
    bool join = Options.General.Continuations == CONTINUATIONS_JOIN && !continuationRecord && startContinued;
    BabIndex groupLast = GroupLastRecord(start, join);

    LineState ls;
    const BabRecord& rec = Rec(start);
    const BabStatement& stmt = Stmt(rec.FirstStmt);
    BabIndex first = rec.FirstToken;
    // A label goes on a line of its own once, from the record that holds it, when a
    // statement follows it. A comment after it stays with it: on a line of its own it
    // would be a stand-alone comment to the next run, placed (or removed) as one.
    bool lineNumberAlone = false;
    bool labelLine = false;
    bool labelKeptWhole = false; // split off at its colon, the statement after it would free it
    const bool labelled = (stmt.Flags & STMT_LABELLED) != 0 && !continuationRecord &&
                          stmt.FirstToken == rec.FirstToken;
    if (labelled && sbLineNumberLeavesComment(start)) {
        // Only a comment follows a line number that goes: the comment is a line of its own,
        // placed as the next run places a stand-alone comment.
        const BabIndex next = AfterLabel(first, rec.LastToken);
        gLabelIndent = ConvertWhiteSpace(Tok(first).WhiteSpaceLeft);
        gLabelIndent += ConvertWhiteSpace(Tok(next).WhiteSpaceLeft);
        ls.hasLabelIndent = true;
        ls.commentAlone = true;
        first = next;
    } else if (Options.General.SplitLabels && labelled && IsLabel(Tok(first)) &&
        Tok(first).Piece.find('.') == std::string::npos) { // Me.Hide: is a call, no label
        const BabIndex next = AfterLabel(first, rec.LastToken);
        labelLine = SomethingFollows(next, rec.LastToken, false);
        if (labelLine && ReadsAsLabel(next, rec.LastToken)) {
            labelLine = false;
            labelKeptWhole = true;
            const std::string line = fsRecordTextAsRead(start);
            Warn("Label not split, the statement after it would read as a label",
                 std::string_view(line).substr(LeadingWhiteSpace(line).size()));
        }
        if (labelLine) {
            first = next;
        } else if (Options.General.KillNumericLabels && !SomethingFollows(next, rec.LastToken, true) &&
                   MayKillLineNumber(first, rec.FirstToken, rec.LastToken, true)) {
            lineNumberAlone = true; // the line goes empty, as a blank line is written
        }
    } else if (Options.General.KillNumericLabels && labelled &&
               MayKillLineNumber(first, rec.FirstToken, rec.LastToken, true)) {
        // A line number that goes leaves the line to the statement after it, whose first
        // word the first-token rules then see (an If to split, a Next to drop the variable
        // of), as the next run would. The statement stays at the column it was read at.
        const BabIndex next = AfterLabel(first, rec.LastToken);
        if (SomethingFollows(next, rec.LastToken, true)) {
            gLabelIndent = ConvertWhiteSpace(Tok(first).WhiteSpaceLeft);
            gLabelIndent += ConvertWhiteSpace(Tok(next).WhiteSpaceLeft);
            ls.hasLabelIndent = true;
            first = next;
        } else {
            lineNumberAlone = true; // the line goes empty, as a blank line is written
        }
    }

    const FirstWord word = FirstTokenRules(ls, first, rec.LastToken);
    if (join && JoinedLineBound(ls, start, groupLast, first, word) > VB3_MAX_LINE_LENGTH) {
        // A joined line longer than Visual Basic reads would not load: keep the continuations.
        join = false;
        std::string line = fsRecordTextAsRead(start);
        Warn("Continued lines not joined, the joined line would be too long",
             std::string_view(line).substr(LeadingWhiteSpace(line).size()));
        groupLast = start;
    }
    if (Options.General.InsertContinuations && !continuationRecord) {
        mContinuationLimitWarned = false;
        mStatementContinuations = 0;
        for (BabIndex r = start; startContinued && !join && r < nRecords && IsContinued(r); ++r) {
            ++mStatementContinuations;
        }
    }
    // A continuation line goes on with the statement before it: an If or a Next that starts
    // it (put there by a continuation inserted before it) is no statement's first word.
    if (continuationRecord) ls.isIf = ls.isNext = false;
    // Without the option no loop variable drops: none is looked for.
    if (ls.isNext && Options.General.NextVariable) ls.nextVarDrop = SingleNextVariable(first, rec.LastToken);
    // Most records of a file hold nothing the options act on, even with all of them on.
    if (!Options.Spell.Enabled &&
        (mPlainRecords || (!join && !labelLine && !gPlainLaneOff && IsPlainRecord(ls, start, continuationRecord)))) {
        OutputPlainRecord(ls, start, continuationRecord, startContinued, word, text);
        if (!continuationRecord) ContinuedBlockStart(start);
        return;
    }
    if (ls.isDecl || ls.isDeclare) {
        gLinePrefix = Tok(first).Piece;
        ls.prefixFirst = ls.prefixLast = first;
    } else {
        gLinePrefix.clear();
    }
    // A #If or #Const line, and an Attribute line (read by the loader one line at a time),
    // are never broken with a continuation.
    ls.directive = Tok(first).Piece == "#" || (IsAny(Tok(first).Piece, "ATTRIBUTE") && IsHeaderWord(first));

    // Lines continued from a record that began a single-line If keep their statements
    // together: the If's parts cannot be told apart any more.
    BabIndex groupFirst = start;
    while (continuationRecord && groupFirst > 1 && IsContinued(groupFirst - 1)) --groupFirst;
    // Where a line may be split, and the warnings for lines kept whole, matter only when
    // lines are split.
    const bool splitting = Options.General.SplitMultiLines || Options.General.SplitIfs;
    for (BabIndex t = Rec(groupFirst).FirstToken; splitting && t < rec.FirstToken; ++t) {
        if (IsIfStart(t, Rec(groupFirst).FirstToken)) ls.noSplits = true;
    }
    ls.planLast = Rec(groupLast).LastToken;
    ls.planContinued = groupLast == start ? startContinued : IsContinued(groupLast);
    if (splitting && labelled && (labelKeptWhole || LineNumberKeptForLabel(rec.FirstToken, rec.LastToken))) {
        ls.noSplits = true;
    }
    // A line that is no If and has no colon has no place to split: planning it would only
    // mark a nested If that no split reaches.
    if (splitting && !ls.noSplits && (ls.isIf || HasColon(first, ls.planLast))) {
        PlanLine(ls, first, ls.planLast, ls.planContinued);
    }
    if (!join) {
        ls.continuations = std::max(mStatementContinuations,
                                    static_cast<int>(start - groupFirst) + (startContinued ? 1 : 0));
    }
    ls.ownContinuationLine = continuationRecord && !join;
    // Split at a comma, a continued declaration would leave its prefix alone before " _".
    ls.noDeclSplits = !join && startContinued;

    if (labelLine) {
        // The statement keeps the column its line started at; a line number nothing refers
        // to goes altogether.
        gLabelIndent = ConvertWhiteSpace(Tok(rec.FirstToken).WhiteSpaceLeft);
        ls.hasLabelIndent = true;
        const BabToken& label = Tok(rec.FirstToken);
        if (!MayKillLineNumber(rec.FirstToken, rec.FirstToken, rec.LastToken)) {
            // The label stands where the next run puts a line of it alone: at the level
            // inside any block the statement after it closes.
            static const BabStatement labelAlone{};
            bool keep = false;
            const long indent = IndentFor(ls, rec.FirstToken, start, gLabelIndent, keep, labelAlone, false,
                                          false, LabelLevel(rec), FirstWord::OTHER);
            std::string line = keep ? gLabelIndent : Blanks(indent > 0 ? indent : 0);
            line += label.Piece;
            if (!IsDigits(label.Piece)) line += ":";
            if (!Emit(line)) return;
        }
    }

    BabIndex r = start;
    BabIndex from = first;
    for (;;) {
        // A joined record follows a continued one.
        if (!ProcessRecord(ls, r, from, r != start, r != start || continuationRecord, word, text)) return;
        const BabToken& lastTok = Tok(Rec(r).LastToken);
        if (mInSplitIf && IsAny(lastTok.Piece, "THEN")) mInSplitIf = false;
        if (ls.partsSplit) {
            // What the driver puts after the statement follows its last line.
            mBlockStart = ls.partStart;
            mBlockEnd = ls.partEnd;
        }
        if ((lastTok.FlagsOut & TOKEN_CONTINUED) != 0) {
            if (join && r < groupLast) {
                ++r;
                from = Rec(r).FirstToken;
                continue;
            }
            text += CONTINUATION_MARK;
        }
        break;
    }
    if (lineNumberAlone && IsBlankText(text)) text.clear();
    mLastRecordSplit = ls.partsSplit;
    if (!join) mStatementContinuations = ls.continuations;
    if (mInSplitIf) {
        // The End If the driver writes next is the statement's last line, a block's end.
        const auto& w = Options.WhiteSpace;
        mSplitIfBlankBefore = ls.partsSplit && ((ls.partStart && w.AfterStart) || (ls.partEnd && w.AfterEnd));
        mBlockStart = false;
        mBlockEnd = true;
    }
    if (!continuationRecord) ContinuedBlockStart(r);
    n = r;
}

} // namespace

void sbOutputSourceRecord(BabIndex& n, std::string& text) {
    if (n == -1) {
        ResetFileLayoutState();
        return;
    }
    const BabIndex start = n;
    mLayoutLines = 0;
    LayOutSourceRecord(n, text);
    // Visual Basic reads no longer line: one compare for the usual line.
    if (text.size() > VB3_MAX_LINE_LENGTH && Status == 0) KeepWithinLineLength(start, n, text);
}

void sbOutputSourceRecord(std::int16_t& n, std::string& text) {
    BabIndex wide = n;
    sbOutputSourceRecord(wide, text);
    n = static_cast<std::int16_t>(wide);
}

void sbOutputFormRecord(BabIndex n, std::string& text) {
    text.clear();
    if (n < 1 || n > nRecords || Rec(n).FirstToken == 0) return;
    const BabRecord& rec = Rec(n);
    const std::string_view property = Tok(rec.FirstToken).Piece;
    const bool keepTabs = Options.Program.TabWidth == TAB_WIDTH_KEEP_TABS;
    for (BabIndex t = rec.FirstToken; t <= rec.LastToken; ++t) {
        const BabToken& tok = Tok(t);
        std::string piece(tok.Piece);
        if (Options.Spell.Enabled && Options.Spell.FormLiterals && t != rec.FirstToken && piece != "=" &&
            !piece.empty() && piece.front() == '"' && property != "FontName" && property != "LinkTopic") {
            const std::size_t amp = piece.find('&');
            std::string bare = piece;
            if (amp != std::string::npos) bare.erase(amp, 1);
            std::string checked = bare;
            SpellCheckToken(checked, "Form/Control Literal", true);
            if (checked != bare) {
                if (amp != std::string::npos && amp <= checked.size()) checked.insert(amp, "&");
                piece = std::move(checked);
            }
        }
        text += keepTabs ? tok.WhiteSpaceLeft : Blanks(static_cast<long>(tok.WhiteSpaceLeft.size()));
        text += piece;
    }
    if (text.size() > VB3_MAX_LINE_LENGTH && Options.Dialect.Current != DIALECT_VB3) {
        // Spelling corrections made it longer than Visual Basic reads: the line as read stays.
        std::string input = fsRecordTextAsRead(n);
        if (input.size() <= VB3_MAX_LINE_LENGTH) {
            Warn("Line kept as read, spruced it would be longer than Visual Basic reads",
                 std::string_view(input).substr(LeadingWhiteSpace(input).size(), 80));
            text = std::move(input);
        }
    } else if (text.size() > VB3_MAX_LINE_LENGTH) {
        const std::string input = fsRecordTextAsRead(n);
        std::string message = "The following line was generated and is too long for Visual Basic 3.0";
        message += "\r\n\r\n" + text + "\r\n\r\nThe Original line will be left in\r\n\r\n" + input;
        sbLogWrite(message);
        CurrentHost().MessageBox(message, MsgButtons::Ok, MsgIcon::Exclamation, "Too Long");
        text = input;
    }
}

void sbEndSplitIf(std::int16_t level, std::string& text) {
    (void)level; // the End If stands where its If line stood
    text.clear();
    const auto& g = Options.General;
    if (mInSplitIf && (g.SplitIfs || (mInIf && g.SplitMultiLines))) {
        mInIf = false;
        const bool insert = Options.WhiteSpace.Change == WHITESPACE_INSERT;
        // The End If of each nested split If, the innermost first.
        for (bool innermost = true;; innermost = false) {
            text = Blanks(mSplitIfIndent);
            text += END_IF_TEXT;
            // The blank line after an inner End If is the one before the next.
            const bool blankBefore = innermost ? Options.WhiteSpace.BeforeEnd || mSplitIfBlankBefore
                                               : Options.WhiteSpace.BeforeEnd && !fblnLastEmittedEmpty();
            if (insert && blankBefore) sbDoEmitLine("");
            if (Status == 0) sbDoEmitLine(text);
            mPrevIndent = static_cast<std::int16_t>(mSplitIfIndent); // a comment after it stands by it
            if (Status == 0 && insert && Options.WhiteSpace.AfterEnd) sbDoEmitLine("");
            if (Status != 0 || mOuterSplitIfIndents.empty()) break;
            mSplitIfIndent = mOuterSplitIfIndents.back();
            mOuterSplitIfIndents.pop_back();
        }
    }
    mOuterSplitIfIndents.clear();
    mSplitIfBlankBefore = false;
    mInSplitIf = false;
}

} // namespace sprucer
