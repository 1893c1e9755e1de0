#include "engine/driver.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <algorithm>
#include <system_error>

#include "engine/comment_blocks.h"
#include "engine/engine_state.h"
#include "engine/layout.h"
#include "engine/option_explicit.h"
#include "engine/options.h"
#include "engine/run_log.h"
#include "engine/spell_bridge.h"
#include "engine/startup.h"
#include "language/basiclan.h"
#include "support/host.h"
#include "support/ini_file.h"
#include "support/filename.h"
#include "support/log.h"
#include "support/status.h"
#include "support/vb_error.h"

namespace sprucer {

namespace {

constexpr const char* CRLF = "\r\n";
constexpr std::int16_t STATUS_ASSERTION_FAILED = -6;

// What the current file's run came to; the first failure wins and is kept with its codes.
struct RunResult {
    bool failed = false;
    bool cancelled = false;
    std::int16_t status = 0;
    std::int16_t reason = 0;
    std::string note; // extra line of the failure message (I/O errors)
    BabIndex line = 0; // input line the parse phase refused, 0 none
};
RunResult mRun;
std::string mRunPath;

// What an index outside a table reads: set up once, so a look-up needs no guard.
const BabRecord kNoRecord{};
const BabStatement kNoStatement{};
const BabToken kNoToken{};

// Every record of the output phase is looked up several times: the index is measured in
// bytes against the table's end, which spares a division by the element size.
template <class T>
const T& Lookup(const std::vector<T>& table, BabIndex index, const T& none) {
    if (index <= 0 || static_cast<std::size_t>(index) * sizeof(T) >= TableBytes(table)) {
        return none;
    }
    return table[static_cast<std::size_t>(index)];
}

const BabRecord& RecordAt(BabIndex index) { return Lookup(gRecords, index, kNoRecord); }
const BabStatement& StatementAt(BabIndex index) { return Lookup(gStatements, index, kNoStatement); }
const BabToken& TokenAt(BabIndex index) { return Lookup(gTokens, index, kNoToken); }

// "Attribute Item.VB_UserMemId = 0": a procedure's attributes must stand right under its
// start line, or Visual Basic drops them (the default member, the For Each enumerator).
bool IsAttributeRecord(BabIndex index) {
    const BabRecord& rec = RecordAt(index);
    if (rec.FirstToken == 0) {
        return false;
    }
    return IniEqualNoCase(TokenAt(rec.FirstToken).Piece, "ATTRIBUTE");
}

// "#If ... Then", "#ElseIf ... Then" or "#Else": a branch of alternatives begins after it.
bool OpensDirectiveBranch(const BabStatement& stmt) {
    if (stmt.Verb <= stmt.FirstToken || TokenAt(stmt.Verb - 1).Piece != "#") {
        return false;
    }
    const std::string_view verb = TokenAt(stmt.Verb).Piece;
    return IniEqualNoCase(verb, "IF") || IniEqualNoCase(verb, "ELSEIF") || IniEqualNoCase(verb, "ELSE");
}

// Removing a comment whose last token ends in " _" would turn its next line into code.
bool CommentContinues(const BabRecord& rec) {
    return sbCommentContinues(TokenAt(rec.LastToken).Piece);
}

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool IsBlankToken(const BabToken& token) {
    return token.Class == TOKEN_COMMENT_BLANK_LABEL && token.Detail == DETAIL_BLANK;
}

bool IsCommentToken(const BabToken& token) {
    return token.Class == TOKEN_COMMENT_BLANK_LABEL && token.Detail == DETAIL_COMMENT;
}

// Whether the next line continues record rec: a statement's continuation, or comment
// text going on.
bool LineContinues(const BabRecord& rec) {
    const BabToken& last = TokenAt(rec.LastToken);
    return (last.FlagsOut & TOKEN_CONTINUED) != 0 || last.Piece == "_" ||
           (IsCommentToken(last) && sbCommentContinues(last.Piece));
}

// Keeps the first failure of the run; later ones (and later clearing of Status) change
// nothing about the outcome.
void MarkFailed(std::string note = {}) {
    if (mRun.failed) {
        return;
    }
    mRun.failed = true;
    mRun.status = Status != 0 ? Status : STATUS_CANNOT_PROCESS;
    mRun.reason = Reason;
    mRun.note = std::move(note);
}

std::string FormatThousands(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ','); // a literal here trips GCC 12's -Wrestrict
    }
    return value < 0 ? "-" + digits : digits;
}

// The file name with its last three characters replaced by "LOG".
std::string fsLogNameOf(const std::string& fileName) {
    return (fileName.size() >= 3 ? fileName.substr(0, fileName.size() - 3) : std::string()) +
           "LOG";
}

// Deletes the earlier temporary files of entry w and forgets them.
void KillTemp(std::size_t w) {
    bool present = yUnsaved[w];
    sbKillTemp(static_cast<std::int16_t>(w), yTempOut[w], yTempLog[w], present);
    yUnsaved[w] = present;
}

// The procedure name and kind of a procedure-start statement.
void FindProcName(const BabStatement& stmt, std::string& name, std::string& kind) {
    int wanted = 0; // tokens still to skip after the keyword
    for (BabIndex t = stmt.FirstToken; t > 0 && t <= stmt.LastToken; ++t) {
        const BabToken& token = TokenAt(t);
        if (IsBlankToken(token)) {
            continue;
        }
        if (wanted > 0) {
            if (--wanted == 0) {
                name = token.Piece;
                return;
            }
            continue;
        }
        const std::string_view piece = token.Piece;
        if (IniEqualNoCase(piece, "SUB")) {
            kind = "Sub";
            wanted = 1;
        } else if (IniEqualNoCase(piece, "FUNCTION")) {
            kind = "Function";
            wanted = 1;
        } else if (IniEqualNoCase(piece, "PROPERTY")) {
            kind = "Property";
            wanted = 2;
        }
    }
}

// The kind word of an end statement ("End Function" gives "Function").
std::string_view EndKind(const BabStatement& stmt) {
    for (BabIndex t = stmt.FirstToken; t > 0 && t <= stmt.LastToken; ++t) {
        const std::string_view piece = TokenAt(t).Piece;
        if (IniEqualNoCase(piece, "SUB")) {
            return "Sub";
        }
        if (IniEqualNoCase(piece, "FUNCTION")) {
            return "Function";
        }
        if (IniEqualNoCase(piece, "PROPERTY")) {
            return "Property";
        }
    }
    return "Sub";
}

bool RecordHasProcEnd(const BabRecord& rec) {
    for (BabIndex s = rec.FirstStmt; s > 0 && s <= rec.LastStmt; ++s) {
        if (StatementAt(s).Class == STMT_PROC_END) {
            return true;
        }
    }
    return false;
}

// Whether the statement that starts at record i ends a procedure on its lines, continued
// ones included ("Property Get P(): P = m: End _" / "Property").
bool StatementHasProcEnd(BabIndex i) {
    BabIndex last = i;
    while (last < nRecords && RecordAt(last + 1).FirstToken != 0 && LineContinues(RecordAt(last))) {
        ++last;
    }
    for (BabIndex s = RecordAt(i).FirstStmt; s > 0 && s <= RecordAt(last).LastStmt; ++s) {
        if (StatementAt(s).Class == STMT_PROC_END) {
            return true;
        }
    }
    return false;
}

bool IsCommentOrBlankRecord(BabIndex r) {
    const BabRecord& rec = RecordAt(r);
    const std::int16_t cls = StatementAt(rec.FirstStmt).Class;
    return cls == STMT_COMMENT || cls == STMT_BLANK;
}

// Whether comment record i is one of the comment lines a file starts with and the file's
// first code line is none that a module starts with: without the comments the next run
// would refuse the file.
bool CommentHoldsFileStart(BabIndex i) {
    for (BabIndex r = i - 1; r >= 1; --r) {
        if (RecordAt(r).FirstToken != 0 && !IsCommentOrBlankRecord(r)) {
            return false;
        }
    }
    BabIndex code = i + 1;
    while (code <= nRecords && RecordAt(code).FirstToken != 0 && IsCommentOrBlankRecord(code)) {
        ++code;
    }
    if (code > nRecords || RecordAt(code).FirstToken == 0) {
        return false;
    }
    return !BabLineStartsModule(fsRecordTextAsRead(code));
}

void ShowFailure() {
    // A refused line is named, so that it can be found and mended.
    const bool invalid = mRun.reason == REASON_INVALID_DATA_1 || mRun.reason == REASON_INVALID_DATA_2;
    const std::string where = mRun.line > 0 ? " (line " + std::to_string(mRun.line) + ")" : "";
    if (invalid && !where.empty()) {
        sbLogWrite("Invalid data found in file" + where);
    }
    sbLogWrite("");
    sbMsgBar(RUN_LOG_FAILED, false);
    std::string message = std::string(RUN_LOG_FAILED) + CRLF;
    switch (mRun.reason) {
    case REASON_INVALID_DATA_1:
    case REASON_INVALID_DATA_2:
        message += "Invalid data found in file" + where;
        break;
    case REASON_FILE_TOO_LARGE:
        message += "File is too large to process";
        break;
    case REASON_TOO_MANY_TOKENS:
        message += "File has too many tokens to process";
        break;
    case REASON_LINE_TOO_LONG:
        message += "File contains lines that are too long with current options";
        break;
    default:
        break;
    }
    if (!mRun.note.empty()) {
        message += mRun.note;
    }
    CurrentHost().MessageBox(message, MsgButtons::Ok, MsgIcon::Exclamation, "Error");
}

// ---- the output phase ---------------------------------------------------------------

class OutputPhase {
public:
    void Run();

private:
    bool CommentBlockDue() const {
        return (procType_ == "U" && Options.CommentBlocks.UDP) ||
               (procType_ == "E" && Options.CommentBlocks.Event);
    }
    bool Check() {
        if (Status != 0) {
            MarkFailed();
        }
        return !mRun.failed;
    }
    void Emit(std::string_view text) {
        sbDoEmitLine(text);
        Check();
    }
    void InsertBlock(const std::string& kind) {
        if (!sbCommentBlockInsert(kind, false) || Status != 0) {
            MarkFailed();
        }
    }
    // Whether Before can insert anything: most statements need none of it.
    bool BeforeMayInsert() const {
        return !prologueDone_ || mNewProc || leadBlank_ ||
               (Options.WhiteSpace.Change == 2 && (mBlockStart || mBlockEnd));
    }
    void Before(bool textNonEmpty);
    // Most statements end with nothing to put after them: only the End If of a split If is
    // looked for, and the inserts are tried only when the statement asked for one.
    void After() {
        if (mInSplitIf) {
            sbEndSplitIf(unitLevel_, endIf_);
            if (!Check()) {
                return;
            }
        } else if (!endIf_.empty()) {
            endIf_.clear(); // no split If is open: there is no End If to write
        }
        if (!endIf_.empty() || unitNewProc_ || unitEntryLogging_ ||
            ((unitBlockStart_ || unitBlockEnd_) && Options.WhiteSpace.Change == 2)) {
            AfterInserts();
        }
    }
    void AfterInserts();
    // The text of a line as it stands, or with blank lines kept single, is written in the
    // common case; removing blank lines and a blank line continuing a comment take the
    // longer way.
    void WriteText(const std::string& text) {
        const std::int16_t change = Options.WhiteSpace.Change;
        if (change != 1 && change != 2) {
            Emit(text);
            lastLineEmpty_ = text.empty();
            return;
        }
        if (change == 2 && !continuation_) {
            if (!(lastLineEmpty_ && text.empty())) {
                Emit(text);
                lastLineEmpty_ = text.empty();
            }
            return;
        }
        WriteTextChecked(text);
    }
    void WriteTextChecked(const std::string& text);
    void ExitLogging(const BabRecord& rec, const BabStatement& stmt, std::string& text);

    std::string text_; // the record's output text, reused: most lines outgrow a short string
    std::string endIf_; // the End If a split If gets, reused for every statement
    std::string lastProcName_;
    std::string procType_;
    bool lastLineEmpty_ = true; // the last line written was empty, or none was
    bool afterBranchStart_ = false; // the last record written opens a branch of an #If
    bool prologueDone_ = false;
    bool explicitChecked_ = false;
    bool hasExplicit_ = false;
    bool prevHeader_ = false;
    bool procEnded_ = true; // an End Sub/Function/Property since the last procedure start
    bool procOpen_ = false; // a procedure start was seen and its end not yet

    // The statement in progress: with continuations kept, one statement spans several
    // records, and what goes before or after it must not land inside it.
    bool continuation_ = false;
    bool isProcStart_ = false;
    bool unitBlockStart_ = false;
    bool unitBlockEnd_ = false;
    bool unitNewProc_ = false;
    bool unitEntryLogging_ = false;
    std::int16_t unitLevel_ = 0;

    // What goes after a procedure start waits for the attribute lines under it.
    struct Deferred {
        bool blockStart, blockEnd, newProc, entryLogging;
        std::int16_t level;
    };
    std::optional<Deferred> deferred_;

    // What goes before a statement is written when the layout writes its first line.
    bool hookArmed_ = false;
    bool beforeDone_ = false;

    // The comment lines that lead a statement (and a label on a line of its own) stay with
    // it: the blank line due before the statement goes before them.
    BabIndex LedStatement(BabIndex i) const;
    bool BlankLineDue(BabIndex i);
    void LeadBlankLine(BabIndex i);
    BabIndex leadUpTo_ = 0;    // the last record of the statement being led
    bool leadBlank_ = false;    // the blank line goes before the record about to be written
    bool blankMoved_ = false;   // the record about to be written had its blank line moved up
    bool leadMoved_ = false;    // the statement being led has its blank line moved up
    std::string ledName_;       // the name of the procedure being led, and its kind
    std::string ledKind_;
};

// Whether record rec holds nothing but blanks.
bool RecordIsBlank(const BabRecord& rec) {
    for (BabIndex t = rec.FirstToken; t <= rec.LastToken; ++t) {
        if (!IsBlankText(TokenAt(t).Piece)) {
            return false;
        }
    }
    return true;
}

BabIndex OutputPhase::LedStatement(BabIndex i) const {
    BabIndex led = i;
    for (;;) {
        const BabRecord& rec = RecordAt(led);
        if (rec.FirstToken == 0) {
            return led;
        }
        if (StatementAt(rec.FirstStmt).Class == STMT_COMMENT) {
            if (CommentContinues(rec)) {
                // The lines it continues onto are comment text, whatever they read like:
                // the statement after them is led.
                BabIndex text = led + 1;
                while (RecordAt(text).FirstToken != 0 && LineContinues(RecordAt(text))) {
                    ++text;
                }
                if (RecordAt(text).FirstToken == 0 || RecordIsBlank(RecordAt(text))) {
                    // Continued onto a blank line, it stands apart from what follows: a
                    // blank line removed after it would not make it lead the statement.
                    return led;
                }
                led = text + 1;
                continue;
            }
            if (rec.TiedTo <= led) {
                return led;
            }
            led = rec.TiedTo;
            continue;
        }
        // A label alone on its line: the statement after it, as when the two shared a line.
        const BabToken& first = TokenAt(rec.FirstToken);
        if (first.Class != TOKEN_COMMENT_BLANK_LABEL || first.Detail != DETAIL_LABEL ||
            first.Piece.find('.') != std::string_view::npos) {
            return led;
        }
        for (BabIndex t = rec.FirstToken + 1; t <= rec.LastToken; ++t) {
            const BabToken& token = TokenAt(t);
            if (token.Class != TOKEN_COLON && !IsBlankToken(token)) {
                return led;
            }
        }
        if ((TokenAt(rec.LastToken).FlagsOut & TOKEN_CONTINUED) != 0) {
            return led;
        }
        const BabRecord& next = RecordAt(led + 1);
        if (next.FirstToken == 0 || StatementAt(next.FirstStmt).Class == STMT_BLANK) {
            return led;
        }
        ++led;
    }
}

// Whether statement record i, not yet written, gets a blank line before it.
bool OutputPhase::BlankLineDue(BabIndex i) {
    const BabRecord& rec = RecordAt(i);
    if (rec.FirstToken == 0) {
        return false;
    }
    // A line that continues a statement or a comment gets nothing before it.
    if (LineContinues(RecordAt(i - 1))) {
        return false;
    }
    const BabStatement& stmt = StatementAt(rec.FirstStmt);
    if (stmt.Class == STMT_PROC_START) {
        std::string& name = ledName_;
        name.clear();
        ledKind_.clear();
        FindProcName(stmt, name, ledKind_);
        // The lines before it lead it: the last line written is no header line.
        if ((name != lastProcName_ || procEnded_) && name != DECLARATIONS_PROC_NAME) {
            return true;
        }
    }
    const auto& ws = Options.WhiteSpace;
    if (ws.Change != 2 || !(ws.BeforeStart || ws.BeforeEnd)) {
        return false;
    }
    bool start = false;
    bool end = false;
    sbLineBlockKind(i, start, end);
    return (start && ws.BeforeStart) || (end && ws.BeforeEnd);
}

// Record i is about to be written: the first of the lines leading a statement finds out
// whether a blank line goes before them all, and the statement then gets none of its own.
void OutputPhase::LeadBlankLine(BabIndex i) {
    leadBlank_ = false;
    blankMoved_ = false;
    if (i < leadUpTo_) {
        return;
    }
    if (i == leadUpTo_) {
        blankMoved_ = leadMoved_;
        leadUpTo_ = 0;
        return;
    }
    leadUpTo_ = 0;
    const BabIndex led = LedStatement(i);
    if (led != i) {
        leadUpTo_ = led;
        leadMoved_ = BlankLineDue(led);
        // A procedure header that is one alternative of an #If keeps its comments right
        // under the directive, as it would stand there without them.
        const bool headerInBranch =
            afterBranchStart_ && StatementAt(RecordAt(led).FirstStmt).Class == STMT_PROC_START;
        leadBlank_ = leadMoved_ && !headerInBranch;
    }
}

void OutputPhase::Before(bool textNonEmpty) {
    if (mRun.failed) {
        return;
    }
    if (!prologueDone_ && !mHeaderLine && textNonEmpty) {
        if (Options.CommentBlocks.Module && !Options.CommentBlocks.ModuleFile.empty()) {
            InsertBlock("M");
            if (mRun.failed) {
                return;
            }
        }
        if (Options.General.OptionExplicit && !hasExplicit_) {
            Emit(OPTION_EXPLICIT_LINE);
            sbWarnOptionExplicitAdded();
        }
        prologueDone_ = true;
        // What goes before the statement follows the prologue as it follows any line.
        if (mOutputLines > 0) {
            lastLineEmpty_ = fblnLastEmittedEmpty();
        }
    }
    if (leadBlank_) {
        leadBlank_ = false;
        if (!lastLineEmpty_) {
            Emit("");
            lastLineEmpty_ = true;
        }
    }
    // A procedure header right under an #If or #Else is one of its alternatives: no blank
    // line parts it from the directive.
    const bool headerInBranch = isProcStart_ && afterBranchStart_;
    if (mNewProc && mCurProc != DECLARATIONS_PROC_NAME) {
        if (isProcStart_ && !lastLineEmpty_ && !headerInBranch && !blankMoved_) {
            Emit("");
            lastLineEmpty_ = true;
        }
        if (Options.CommentBlocks.Where == 1 && CommentBlockDue()) {
            InsertBlock(procType_);
        }
    }
    const auto& ws = Options.WhiteSpace;
    if (ws.Change == 2 && ((mBlockStart && ws.BeforeStart) || (mBlockEnd && ws.BeforeEnd)) &&
        !lastLineEmpty_ && !headerInBranch && !blankMoved_) {
        Emit("");
        lastLineEmpty_ = true;
    }
}

[[gnu::noinline]] void OutputPhase::WriteTextChecked(const std::string& text) {
    // A blank line continuing a comment is part of it: removing it would turn the next line
    // into comment text.
    const auto wouldGo = [this] {
        return Options.WhiteSpace.Change == 1 || (Options.WhiteSpace.Change == 2 && lastLineEmpty_);
    };
    if (continuation_ && IsBlankText(text) && wouldGo()) {
        sbLogWrite("WARNING: Blank line kept, it continues a comment: " +
                   std::string(TokenAt(RecordAt(mCurRecord - 1).LastToken).Piece) + " Procedure: " + mCurProc);
        Emit(text);
        lastLineEmpty_ = text.empty();
        return;
    }
    switch (Options.WhiteSpace.Change) {
    case 1:
        if (!IsBlankText(text)) {
            Emit(text);
            lastLineEmpty_ = text.empty();
        }
        break;
    case 2:
        if (!(lastLineEmpty_ && text.empty())) {
            Emit(text);
            lastLineEmpty_ = text.empty();
        }
        break;
    default:
        Emit(text);
        lastLineEmpty_ = text.empty();
        break;
    }
}

[[gnu::noinline]] void OutputPhase::AfterInserts() {
    if (!endIf_.empty()) {
        // The End If may be followed by the blank line it asked for: the last line is what
        // was written last, so no second blank line follows.
        lastLineEmpty_ = fblnLastEmittedEmpty();
    }
    const auto& ws = Options.WhiteSpace;
    if (ws.Change == 2 &&
        ((unitBlockStart_ && ws.AfterStart) || (unitBlockEnd_ && ws.AfterEnd)) &&
        !lastLineEmpty_) {
        Emit("");
        lastLineEmpty_ = true;
    }
    if (unitNewProc_ && Options.CommentBlocks.Where == 0 && CommentBlockDue() && !mRun.failed) {
        InsertBlock(procType_);
    }
    if (unitEntryLogging_ && Options.General.InsertLogging && !mLoggingDisabled &&
        !mRun.failed) {
        if (!sbLogInsert(procType_, LOG_ENTRY, mCurProcKind)) {
            MarkFailed();
        }
        Check();
    }
}

void OutputPhase::ExitLogging(const BabRecord& rec, const BabStatement& stmt,
                              std::string& text) {
    if (procType_ != "U" && procType_ != "E") {
        // No procedure start was seen: say so, and keep the end statement.
        sbLogWrite("Bad File for Log");
        WriteText(text);
        return;
    }
    // The end line's own label and in-line comment stay: a GoTo may jump to the label.
    const std::size_t firstChar = text.find_first_not_of(' ');
    const std::string_view shown =
        firstChar == std::string::npos ? std::string_view() : std::string_view(text).substr(firstChar);
    if ((stmt.Flags & STMT_LABELLED) != 0) {
        for (BabIndex t = rec.FirstToken; t > 0 && t <= rec.LastToken; ++t) {
            const BabToken& token = TokenAt(t);
            if (token.Class == TOKEN_COMMENT_BLANK_LABEL && token.Detail == DETAIL_LABEL &&
                !token.Piece.empty() && shown.substr(0, token.Piece.size()) == token.Piece) {
                const BabToken& next = TokenAt(t + 1);
                const bool colon = t + 1 <= rec.LastToken && next.Class == TOKEN_COLON;
                Emit(std::string(token.Piece) + (colon ? ":" : ""));
                break;
            }
        }
    }
    std::string comment;
    if (Options.Comments.InLine != 2) {
        for (BabIndex t = rec.FirstToken; t > 0 && t <= rec.LastToken; ++t) {
            const BabToken& token = TokenAt(t);
            if (IsCommentToken(token)) {
                comment = (token.WhiteSpaceLeft.empty() ? std::string(" ")
                                                        : std::string(token.WhiteSpaceLeft.size(), ' '));
                comment += token.Piece;
            }
        }
    }
    const std::string_view kind = mCurProcKind.empty() ? EndKind(stmt) : std::string_view(mCurProcKind);
    if (!mRun.failed && !sbLogInsert(procType_, LOG_EXIT, kind, comment, text)) {
        MarkFailed();
    }
    Check();
    lastLineEmpty_ = fblnLastEmittedEmpty();
    text.clear();
}

void OutputPhase::Run() {
    // The hook refers to this phase: it must not outlive it, also when an error unwinds.
    struct HookGuard {
        ~HookGuard() { SetLayoutBeforeFirstLine({}); }
    } hookGuard;
    // Set once: a record that continues a statement leaves it disarmed.
    SetLayoutBeforeFirstLine([this] {
        if (hookArmed_) {
            beforeDone_ = true;
            Before(true);
        }
    });
    for (BabIndex i = 1;; ++i) {
        // Read in place: the output phase changes no record, and of a statement at most the
        // class of a Type block's member, which nothing here looks at after the layout.
        const BabRecord& rec = RecordAt(i);
        if (rec.FirstToken == 0) {
            break;
        }
        mCurRecord = i;
        if (gCancel) {
            sbLogWrite(RUN_LOG_CANCELED);
            mRun.cancelled = true;
            return;
        }
        const BabStatement& stmt = StatementAt(rec.FirstStmt);
        std::string& text = text_;
        text.clear();

        if ((stmt.Flags & STMT_FORM_DEFINITION) != 0) {
            mInputLines += 1;
            sbOutputFormRecord(i, text);
            if (!Check()) {
                return;
            }
            Emit(text);
            if (mRun.failed) {
                return;
            }
            prevHeader_ = false;
            continue;
        }

        if (!explicitChecked_) {
            explicitChecked_ = true;
            if (Options.General.OptionExplicit) {
                hasExplicit_ = fblnOptionExplicit(i);
            }
        }

        bool entryLogging = false;
        if (!continuation_ && stmt.Class == STMT_PROC_START) {
            // Found into the names' own storage: no strings made for each procedure.
            mCurProc.clear();
            mCurProcKind.clear();
            FindProcName(stmt, mCurProc, mCurProcKind);
            // A Property Let or Set after the Property Get of the same name is a procedure
            // of its own once the one before has ended; a second header of the same name
            // before that (the other branch of an #If) is not.
            mNewProc = mCurProc != lastProcName_ || prevHeader_ || procEnded_;
            if (mNewProc) {
                lastProcName_ = mCurProc;
            }
            // Every procedure whose end gets exit lines gets entry lines too, also a
            // Property Let that follows the Property Get of the same name.
            entryLogging = mCurProc != DECLARATIONS_PROC_NAME && (mNewProc || procEnded_);
            if (entryLogging && RecordHasProcEnd(rec)) {
                // "Sub A(): End Sub": lines after the record would stand outside it.
                entryLogging = false;
                if (Options.General.InsertLogging && !mLoggingDisabled) {
                    sbLogWrite("WARNING: No entry logging for a procedure ending on its first "
                               "line Procedure: " + mCurProc);
                }
            }
            procEnded_ = false;
            procOpen_ = true;
            if ((mNewProc || entryLogging) && mCurProc != DECLARATIONS_PROC_NAME) {
                sbCommentBlockProcType(procType_);
                if (!Check()) {
                    return;
                }
            }
        }
        mInputLines += 1;

        if (Options.Comments.StandAlone == 2 &&
            (stmt.Class == STMT_COMMENT || sbLineNumberLeavesComment(i))) {
            // A line that a comment continues onto belongs to that comment, which stays (the
            // layout writes it as read and says so).
            if (continuation_) {
            } else if (stmt.Class == STMT_COMMENT && CommentHoldsFileStart(i)) {
                sbLogWrite("WARNING: Comment not removed, the file would start with a line no "
                           "module starts with: " +
                           std::string(TokenAt(rec.LastToken).Piece));
            } else if (!CommentContinues(rec)) {
                mNewProc = false;
                prevHeader_ = false;
                continue;
            } else {
                sbLogWrite("WARNING: Comment not removed, it continues onto the next line: " +
                           std::string(TokenAt(rec.LastToken).Piece) + " Procedure: " + mCurProc);
            }
        }

        if (!continuation_) {
            isProcStart_ = stmt.Class == STMT_PROC_START;
            unitLevel_ = rec.IndentLevel;
            unitNewProc_ = mNewProc && mCurProc != DECLARATIONS_PROC_NAME;
            unitEntryLogging_ = entryLogging;
        }

        if (!continuation_) {
            // Only comments and labels lead a statement: most records need no look.
            blankMoved_ = false;
            if (leadUpTo_ != 0 || stmt.Class == STMT_COMMENT || (stmt.Flags & STMT_LABELLED) != 0) {
                LeadBlankLine(i);
            }
        }
        beforeDone_ = continuation_;
        hookArmed_ = !continuation_;
        const std::int32_t linesBefore = mOutputLines;
        const BabIndex unitFirst = i;
        BabIndex n = i;
        sbOutputSourceRecord(n, text);
        hookArmed_ = false;
        const bool joined = n > i;
        if (joined) {
            mInputLines += n - i; // joined continuation lines
            i = n;
        }
        if (!Check()) {
            return;
        }
        if (mOutputLines > linesBefore) {
            lastLineEmpty_ = fblnLastEmittedEmpty();
        }
        if (!continuation_ || sbLastRecordSplit()) {
            // A procedure that ends on its header's line opens nothing, whether its End
            // stands on that line or on a continuation line of it.
            unitBlockStart_ = mBlockStart && !(isProcStart_ && StatementHasProcEnd(unitFirst));
            unitBlockEnd_ = mBlockEnd;
        } else if (mBlockEnd) {
            unitBlockEnd_ = true; // a block's end split off a continuation line
        }
        // A comment ending in " _" takes the next line with it: like a continued statement,
        // the two are one unit that nothing is inserted into.
        // Without joined lines the last record is this one, already at hand.
        const BabRecord& lastRec = joined ? RecordAt(i) : rec;
        const BabToken& lastTok = TokenAt(lastRec.LastToken);
        const bool continues = (lastTok.FlagsOut & TOKEN_CONTINUED) != 0 ||
                               (IsCommentToken(lastTok) && sbCommentContinues(lastTok.Piece));

        if (!beforeDone_ && BeforeMayInsert()) {
            Before(!text.empty());
            if (mRun.failed) {
                return;
            }
        }
        if (stmt.Class == STMT_PROC_START && !continuation_ && StatementHasProcEnd(unitFirst)) {
            procEnded_ = true; // "Property Get P(): P = m: End Property" ends on its line
        }
        if (stmt.Class == STMT_PROC_END && !continuation_) {
            procEnded_ = true;
            // Exit lines only close a procedure whose start was seen: a stray end line
            // keeps its own text.
            const bool open = procOpen_;
            procOpen_ = false;
            if (open && Options.General.InsertLogging && !mLoggingDisabled) {
                ExitLogging(rec, stmt, text);
                if (mRun.failed) {
                    return;
                }
            } else {
                WriteText(text);
            }
        } else {
            WriteText(text);
        }
        if (mRun.failed) {
            return;
        }
        prevHeader_ = mHeaderLine;
        afterBranchStart_ = !continuation_ && !text.empty() && OpensDirectiveBranch(stmt);
        continuation_ = continues;
        if (!continues) {
            if (isProcStart_ && !deferred_ && IsAttributeRecord(i + 1)) {
                deferred_ = Deferred{unitBlockStart_, unitBlockEnd_, unitNewProc_,
                                     unitEntryLogging_, unitLevel_};
                unitBlockStart_ = unitBlockEnd_ = unitNewProc_ = unitEntryLogging_ = false;
            }
            After();
            if (mRun.failed) {
                return;
            }
            mNewProc = false;
            if (deferred_ && !IsAttributeRecord(i + 1)) {
                unitBlockStart_ = deferred_->blockStart;
                unitBlockEnd_ = deferred_->blockEnd;
                unitNewProc_ = deferred_->newProc;
                unitEntryLogging_ = deferred_->entryLogging;
                unitLevel_ = deferred_->level;
                deferred_.reset();
                After();
                if (mRun.failed) {
                    return;
                }
            }
        }
    }
    // The input ended inside a continued statement: its closing inserts still belong to it.
    if (continuation_) {
        continuation_ = false;
        After();
        mNewProc = false;
    }
    if (!prologueDone_ && Options.General.OptionExplicit && !hasExplicit_ && !mRun.failed) {
        Emit(OPTION_EXPLICIT_LINE);
        if (!mRun.failed) {
            sbWarnOptionExplicitAdded();
        }
    }
}

// Visual Basic reads no module of more lines than this.
constexpr std::int32_t MAX_MODULE_LINES = 65534;

// The spruced file may pass what Sprucer or Visual Basic read, where splits, blank lines and
// inserted lines add to it: said in the run log, so that a second run refused for it is no
// surprise. Its tokens are not counted again: each line the layout and the driver write
// beyond those read adds two at most (an End If, Option Explicit, a declaration's repeated
// words less its comma; a blank line one), a template what sbDoEmitInsertedLine counted.
void WarnWhenOutputPassesLimits() {
    if (mOutputLines > MAX_MODULE_LINES) {
        sbLogWrite("WARNING: The spruced file has more than " + std::to_string(MAX_MODULE_LINES) +
                   " lines, more than Visual Basic reads in a module");
    }
    const long long added =
        std::max<long long>(0, static_cast<long long>(mOutputLines) - mInsertedItems - mInputLines);
    if (nTokens + 2 * added + mInsertedTokens > BAB_MAX_TOKENS) {
        sbLogWrite("WARNING: The spruced file may have more than " + std::to_string(BAB_MAX_TOKENS) +
                   " tokens: sprucing it again may be refused, as a file of more tokens than Sprucer reads");
    }
}

} // namespace

// ---- entry points -------------------------------------------------------------------

void sbProcessSelection(std::int16_t wWhich, bool& ok) {
    ok = false;
    Status = 0;
    Reason = 0;
    if (wWhich < 0 || static_cast<std::size_t>(wWhich) >= yFile.size() ||
        yFile[static_cast<std::size_t>(wWhich)].empty()) {
        return;
    }
    const std::string path = yFile[static_cast<std::size_t>(wWhich)];
    std::string dialect;
    BabValidateFile(path, dialect);
    Host& host = CurrentHost();
    if (Status != 0) {
        const std::string resave =
            std::string("If this is a Visual Basic binary mode file, resave it in Visual Basic ") +
            "by using the File/Save File As menu item and check the Save as Text box. ";
        if (Status == STATUS_BAD_DATA && Reason == REASON_NOT_TEXT) {
            host.MessageBox(path + CRLF +
                                "is not a text mode Visual Basic source file and cannot be "
                                "processed." + CRLF + CRLF + resave,
                            MsgButtons::Ok, MsgIcon::Exclamation, "Invalid File");
            return;
        }
        if (Status == STATUS_BAD_DATA) {
            const std::string text = path + CRLF + "is not a text mode Visual Basic source file." +
                                     CRLF + CRLF + resave +
                                     "If this file is from another dialect of Basic, Sprucer " +
                                     "can attempt to process it." + CRLF + CRLF +
                                     "Do you want to process it anyway?";
            LobWrite(std::string("=====>") + CRLF + text + CRLF + "<=====");
            if (host.MessageBox(text, MsgButtons::YesNo, MsgIcon::Question, gProductShort) !=
                MsgAnswer::Yes) {
                LobWrite("File removed=" + path);
                return;
            }
        } else {
            // Cannot be opened, or any other refusal: never go on as if it were accepted.
            host.MessageBox("Selected File Cannot Be Processed ", MsgButtons::Ok,
                            MsgIcon::Question, "Invalid File");
            return;
        }
    }
    Status = 0;
    Reason = 0;
    sbFileNameFromDir(path, gFileName, gFileDir);
    gLogName = fsLogNameOf(gFileName);
    ok = true;
}

void sbProcessFile(std::int16_t wWhich) {
    if (wWhich <= 0 || static_cast<std::size_t>(wWhich) >= yFile.size()) {
        const std::string text = std::string("sbProcessFile -- Assertion Failure") + CRLF + CRLF +
                                 "Specified File-index not within bounds of yFile()" + CRLF +
                                 "Specified File-index =" + StrNum(wWhich) + CRLF +
                                 "yFile() bounds = (1," +
                                 StrNum(static_cast<long long>(yFile.size()) - 1) + ")";
        Status = STATUS_ASSERTION_FAILED;
        CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, "Assertion Failure");
        LobWrite(std::string("=====>") + CRLF + text + CRLF + "<=====");
        throw RuntimeError(PACKAGE_ERROR, "sbProcessFile", text);
    }
    Status = 0;
    Reason = 0;
    const std::size_t w = static_cast<std::size_t>(wWhich);
    sbFileSetResize(yFile.size() - 1); // keeps the parallel tables as long as yFile
    gCurFile = wWhich;
    mRun = RunResult{};
    mRunPath = yFile[w];
    sbLogTemplatesForget();
    yOutcome[w] = FileOutcome::NotRun;
    sbResetFileState();

    Host& host = CurrentHost();
    sbFileNameFromDir(mRunPath, gFileName, gFileDir);
    gLogName = fsLogNameOf(gFileName);
    mCurProc = DECLARATIONS_PROC_NAME;
    host.Hourglass(true);
    gCancel = false;
    sbMsgBar("Sprucing " + mRunPath, true);

    sbSpellPrepareFile();

    host.ProgressShow();
    host.ProgressLabel(mRunPath);
    sbMsgBar(std::string(PRODUCT_TITLE) + " : " + gFileName, true);
    host.Yield();

    gInFile.Close();
    KillTemp(w);

    const bool opened = gInFile.Open(mRunPath);
    const int openError = gInFile.ErrorNumber();
    yTempOut[w] = fsGetTempFileName();
    yTempLog[w] = fsGetTempFileName();
    const bool outOpen = !yTempOut[w].empty() && gOutFile.Open(yTempOut[w]);
    const bool logOpen = !yTempLog[w].empty() && gLogFile.Open(yTempLog[w]);

    sbRunLogHeader(mRunPath);
    mInputLines = 0;
    mOutputLines = 0;
    if (!outOpen || !logOpen) {
        Status = STATUS_WRITE_FAILED;
        MarkFailed("The temporary files could not be created");
        ShowFailure();
    } else if (!opened) {
        Status = STATUS_CANNOT_PROCESS;
        Reason = 0;
        MarkFailed(mRunPath + ": " + VbErrorText(openError != 0 ? openError : VBERR_FILE_NOT_FOUND));
        ShowFailure();
    } else {
        sbProcessSourceFile(wWhich);
    }
    gInFile.Close();

    // The output must be on disk before the file counts as spruced.
    if (!gOutFile.Close() && !mRun.failed) {
        Status = STATUS_WRITE_FAILED;
        Reason = 0;
        MarkFailed("The output could not be written: " + yTempOut[w]);
        ShowFailure();
    }
    if (!mRun.failed && !mRun.cancelled) {
        WarnWhenOutputPassesLimits();
    }
    sbRunLogFooter(mRun.failed);
    if (!gLogFile.Close() && !mRun.failed) {
        Status = STATUS_WRITE_FAILED;
        Reason = 0;
        MarkFailed("The run log could not be written: " + yTempLog[w]);
        ShowFailure();
    }
    host.ProgressHide();
    host.Hourglass(false);

    if (mRun.failed) {
        yOutcome[w] = FileOutcome::Failed;
        // Whatever ran after the failure may have cleared them; callers test Status.
        Status = mRun.status;
        Reason = mRun.reason;
    } else if (mRun.cancelled) {
        yOutcome[w] = FileOutcome::Cancelled;
    } else {
        yOutcome[w] = FileOutcome::Spruced;
    }
}

void sbProcessSourceFile(std::int16_t wWhich) {
    Status = 0;
    Reason = 0;
    std::string d;
    if (Options.Dialect.Autodetect) {
        BabValidateFile(yFile[static_cast<std::size_t>(wWhich)], d);
    }
    if (!Options.Dialect.Autodetect || d.empty() || d == "?") {
        d = Options.Dialect.Default;
    }
    if (d != "3" && d != "4") {
        d.assign(1, '3'); // no default dialect chosen: the options' own default
    }
    Options.Dialect.Current = d;
    LobWrite("Dialect used=" + d);
    BabInitFile(gRecords, nRecords, gStatements, nStatements, gTokens, nTokens, d);
    Status = 0;
    Reason = 0;
    sbDoFile();
}

namespace {

// The message and the throw out of line: the usual call, for the record after the last one
// read, then needs no frame of its own for them.
[[gnu::noinline, gnu::cold]] void RaiseReadAfterEnd(BabIndex at) {
    const std::string text = std::string("sbParseRecord") + CRLF + CRLF +
                             "Trying to read Record # " + StrNum(at) + " after EOF.";
    CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Stop, "Internal Error");
    LobWrite(std::string("=====>") + CRLF + text + CRLF + "<=====");
    Status = STATUS_INTERNAL_ERROR;
    throw RuntimeError(PACKAGE_ERROR, "sbParseRecord", text);
}

// sbParseRecord's work, inline in the parse loop, where every record would otherwise pay a
// call level of its own.
[[gnu::always_inline]] inline void ParseRecordsUpTo(BabIndex& n) {
    if (n == -1 && !gInFile.IsOpen()) {
        n = nRecords;
    }
    if (n <= nRecords && n != -1) {
        return; // read already
    }
    const auto lastIsEnd = [] {
        const BabRecord& last = RecordAt(nRecords);
        return nRecords > 0 && last.FirstStmt == 0 && last.FirstToken == 0;
    };
    if (lastIsEnd() || !gInFile.IsOpen()) {
        RaiseReadAfterEnd(n);
    }
    // The records up to n, read in the language package's loop: one call, not one a record.
    if (BabParseRecordsTo(gInFile, gTables, n)) {
        gInFile.Close();
    }
    if (n > nRecords || n == -1) {
        n = nRecords;
        while (n > 0 && RecordAt(n).FirstToken == 0) {
            --n;
        }
    }
}

} // namespace

void sbDoFile() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Host& host = CurrentHost();
    host.Hourglass(true);

    std::error_code sizeError;
    const auto size = std::filesystem::file_size(mRunPath, sizeError);
    const double total = sizeError ? 0.0 : static_cast<double>(size) * PROGRESS_TOTAL_FACTOR;
    mTotalBytes = total > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(total);
    mDoneBytes = 0;
    mInIf = false;
    mInSplitIf = false;
    mHeaderLine = false;
    const std::string path = mRunPath;

    host.ProgressLabel("Parsing - " + path);
    for (BabIndex i = 1;; ++i) {
        mCurRecord = i;
        if (gCancel) {
            sbLogWrite(RUN_LOG_CANCELED);
            mRun.cancelled = true;
            break;
        }
        BabIndex n = i;
        ParseRecordsUpTo(n);
        if (Status != 0) {
            MarkFailed();
            // The refused line is stored as a record holding only the invalid-record mark.
            for (BabIndex r = nRecords; r > 0 && mRun.line == 0; --r) {
                const BabRecord& rec = RecordAt(r);
                if (rec.FirstToken > 0 && TokenAt(rec.FirstToken).Class == TOKEN_INVALID_RECORD) {
                    mRun.line = r;
                }
            }
            break;
        }
        mDoneBytes += PROGRESS_UNITS_PER_PARSED_RECORD;
        sbStatusBarUpdate(mResetProgress);
        if (RecordAt(i).FirstToken == 0) {
            break;
        }
    }
    const auto parsed = Clock::now();

    if (!mRun.failed && !mRun.cancelled) {
        mCurProc = DECLARATIONS_PROC_NAME;
        mDoneBytes = 0;
        host.ProgressLabel("Sprucing - " + path);
        BabIndex reset = -1;
        std::string ignored;
        sbOutputSourceRecord(reset, ignored);
        OutputPhase phase;
        phase.Run();
        SetLayoutBeforeFirstLine({});
    }
    const auto end = Clock::now();

    if (LogTraceApp) {
        const auto ms = [](auto from, auto to) {
            return FormatThousands(
                std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
        };
        LobWrite("->This file took " + ms(start, end) + " milliseconds to process");
        LobWrite("->" + ms(start, parsed) + " milliseconds to Parse");
        LobWrite("->" + ms(parsed, end) + " milliseconds to Spruce");
    }
    if (mRun.failed) {
        ShowFailure();
    } else {
        sbLogWrite("");
        if (!mRun.cancelled) {
            sbMsgBar("Sprucing Completed", false);
        }
    }
    if (mBlockWindowOpen) {
        sbCommentBlockInsert("", true);
    }
    host.Hourglass(false);
}

void sbParseRecord(BabIndex& n) {
    ParseRecordsUpTo(n);
}

} // namespace sprucer
