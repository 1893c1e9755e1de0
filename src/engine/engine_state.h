// Engine state: the file set the front end hands in, the names and open files of the file
// being spruced, the source-model tables of that file and the flags that carry from one
// record to the next. The output and run-log channels write whole lines ending in CR LF and
// remember the first write failure, so a file whose output could not be written is never
// reported as spruced.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "language/input_file.h"
#include "language/source_model.h"

namespace sprucer {

// ---- limits -------------------------------------------------------------------------

// Visual Basic 3.0 refuses a source line longer than this.
inline constexpr std::size_t VB3_MAX_LINE_LENGTH = 1023;
// Visual Basic reads at most this many blanks before a line's text.
inline constexpr std::size_t MAX_LEADING_BLANKS = 256;
// Progress total is the input size times this factor (30 units a parsed record on top).
inline constexpr double PROGRESS_TOTAL_FACTOR = 1.05;
inline constexpr std::int32_t PROGRESS_UNITS_PER_PARSED_RECORD = 30;
// The progress text is refreshed and the host given a turn every this many output items.
inline constexpr std::int32_t PROGRESS_REFRESH_LINES = 25;
inline constexpr int PROGRESS_MAX_PERCENT = 99;

inline constexpr const char* DECLARATIONS_PROC_NAME = "<Declarations>";

// ---- the file set (shared with the front end) ---------------------------------------

// Parallel tables indexed by the file's number in the selection, 1-based; entry 0 is the
// project file in project mode (empty otherwise). Resize them together with sbFileSetResize.
extern std::vector<std::string> yFile;    // full path of the input file
extern std::vector<std::string> yTempOut; // temporary spruced copy
extern std::vector<std::string> yTempLog; // temporary run log
extern std::vector<bool> yUnsaved;        // spruced but not yet saved

// What the last run of a file came to. Set by the first failure of that run and never
// cleared by later procedures: clearing Status on entry must not make a failed file look
// spruced.
enum class FileOutcome : std::int8_t { NotRun = 0, Spruced, Failed, Cancelled };
extern std::vector<FileOutcome> yOutcome;

// Some file of the file set, or of the project it was chosen from, reads Erl. An error
// handler anywhere may then report the line numbers of any module, so every file with an
// error handler keeps them. Set by the front end once the set is chosen; cleared with it.
extern bool gFileSetReadsErl;

// Makes every file-set table hold entries 0..upperBound (new entries empty / NotRun).
void sbFileSetResize(std::size_t upperBound);
// Empties the file set (entry 0 stays, empty; gFileSetReadsErl false).
void sbFileSetClear();

extern std::int16_t gCurFile; // the file being processed (index into yFile)
extern bool gCancel;          // set by the progress window's Cancel, cleared per file

extern std::string gFileName; // file name with extension of the file being processed
extern std::string gFileDir;  // its directory
extern std::string gLogName;  // gFileName with its last three characters replaced by "LOG"

// ---- output channels ----------------------------------------------------------------

// A text file written line by line; every line ends in CR LF. Buffered; the first failing
// write or close is remembered (Failed()) and nothing after it is reported as written.
class LineChannel {
public:
    LineChannel() = default;
    ~LineChannel();
    LineChannel(const LineChannel&) = delete;
    LineChannel& operator=(const LineChannel&) = delete;

    // Opens path for writing, emptied (a file that is already empty is not truncated
    // again). False when it cannot be opened.
    bool Open(const std::string& path);
    // Writes text and CR LF. No-op (returns false) when not open or after a failure.
    bool WriteLine(std::string_view text);
    // Writes text and CR LF when the line leaves the collected lines short of a block, so
    // that nothing goes to the file; otherwise writes nothing and returns false (WriteLine
    // then does it, flush and failures included). The common case of every output line.
    bool AppendShortOfBlock(std::string_view text) noexcept {
        const std::size_t length = text.size() + 2;
        if (used_ + length >= shortOfBlock_) {
            return false;
        }
        PutLine(text);
        return true;
    }
    // Flushes and closes; false when anything written since Open was lost.
    bool Close();

    bool IsOpen() const noexcept { return file_ != nullptr; }
    bool Failed() const noexcept { return failed_; }
    const std::string& Path() const noexcept { return path_; }

private:
    // The collected lines go to the file once they reach this size.
    static constexpr std::size_t FLUSH_BYTES = std::size_t{1} << 16;

    // A line that does not fit the buffer, or a channel that is not open or has failed.
    bool WriteLineSlow(std::string_view text);
    // Makes the buffer hold capacity bytes, keeping the collected lines.
    void Reserve(std::size_t capacity);
    // Writes the collected lines; false (and Failed()) when they could not all be written.
    bool Flush();
    // Text and CR LF after the collected lines; the caller has made sure they fit.
    void PutLine(std::string_view text) noexcept {
        char* const at = buffer_.get() + used_;
        CopyLineText(at, text.data(), text.size());
        at[text.size()] = '\r';
        at[text.size() + 1] = '\n';
        used_ += text.size() + 2;
    }
    // Most lines are short: one of 8 to 32 bytes is copied as two pieces of a fixed size
    // that overlap, which takes a few moves instead of a call into the library.
    static void CopyLineText(char* to, const char* from, std::size_t size) noexcept {
        constexpr std::size_t word = 8;
        constexpr std::size_t half = 16;
        if (size >= word && size <= 2 * half) {
            const std::size_t piece = size >= half ? half : word;
            char head[half];
            char tail[half];
            if (piece == half) {
                std::memcpy(head, from, half);
                std::memcpy(tail, from + size - half, half);
                std::memcpy(to, head, half);
                std::memcpy(to + size - half, tail, half);
            } else {
                std::memcpy(head, from, word);
                std::memcpy(tail, from + size - word, word);
                std::memcpy(to, head, word);
                std::memcpy(to + size - word, tail, word);
            }
            return;
        }
        if (size > 0) {
            std::memcpy(to, from, size);
        }
    }

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::string path_;
    // Whole lines not yet handed to the file: the first used_ of capacity_ bytes at
    // buffer_ (never filled before use). limit_ is capacity_ and shortOfBlock_ FLUSH_BYTES
    // while the channel is open and sound, both 0 while closed or failed, so that every
    // write takes the checked path.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::size_t limit_ = 0;
    std::size_t shortOfBlock_ = 0;
};

extern BabInputFile gInFile;  // the input file while its records are read
extern LineChannel gOutFile; // temporary output file of the file being spruced
extern LineChannel gLogFile; // its temporary run log

// ---- source model of the file being spruced ----------------------------------------

// One object, so the parse is handed one reference; the six names below are bound to its
// members at compile time and cost nothing to use.
extern BabTables gTables;
inline constexpr std::vector<BabRecord>& gRecords = gTables.Records;
inline constexpr std::vector<BabStatement>& gStatements = gTables.Statements;
inline constexpr std::vector<BabToken>& gTokens = gTables.Tokens;
inline constexpr BabIndex& nRecords = gTables.nRecords;
inline constexpr BabIndex& nStatements = gTables.nStatements;
inline constexpr BabIndex& nTokens = gTables.nTokens;

// ---- module state of the engine -----------------------------------------------------

extern std::int32_t mTotalBytes; // progress total: input bytes x 1.05
extern std::int32_t mDoneBytes;  // progress so far
extern std::int32_t mPercent;    // last percentage shown
extern bool mResetProgress;      // passed as "reset" by the one-argument sbDoEmitLine

extern BabIndex mCurRecord;      // record being processed (context displays)
extern std::int32_t mInputLines; // input lines counted, printed in the run log
extern std::int32_t mOutputLines;

extern std::string mCurProc;     // current procedure; DECLARATIONS_PROC_NAME before the first
extern std::string mCurProcKind; // "Sub", "Function" or "Property" from its start statement
extern bool mNewProc;            // the current record starts a procedure still due its extras

extern bool mHeaderLine;  // the current record is a VERSION or ATTRIBUTE header line
extern bool mBlockStart;  // the current record starts a control structure
extern bool mBlockEnd;    // the current record ends a control structure
extern bool mInIf;        // a line that started with If is not yet closed
extern bool mInSplitIf;   // a split single-line If needs its End If
extern std::int16_t mCaseDepth;  // Select Case blocks open while CaseStructure = 0
extern std::int16_t mPrevIndent; // indentation of the last line that was not a comment line

// Logging lines are switched off for the rest of the run after a template went missing.
extern bool mLoggingDisabled;

// Puts the per-file module state back to its start values (counters, flags, mCurProc).
void sbResetFileState();

// ---- operations ---------------------------------------------------------------------

// Writes one output item (it may hold line breaks; it counts once). A line of it over 1023
// characters under dialect "3" refuses it with the "Too Long" message, Status = Reason = -987.
// Under every dialect a line loses the blanks before its text past MAX_LEADING_BLANKS, and
// under the others those a line over 1023 characters can spare, each with a warning.
// A failed write sets Status = STATUS_WRITE_FAILED. count is always mOutputLines.
void sbDoEmitLine(std::string_view text, std::int32_t& count, bool& reset);
void sbDoEmitLine(std::string_view text); // mOutputLines, mResetProgress
// sbDoEmitLine for an item of a template (a comment block: commentLines; logging lines): the
// most tokens it can hold are counted into mInsertedTokens, the items into mInsertedItems,
// for the token limit's warning.
void sbDoEmitInsertedLine(std::string_view text, bool commentLines);
extern std::int32_t mInsertedTokens; // per file
extern std::int32_t mInsertedItems;  // per file
// Whether the last item sbDoEmitLine wrote for the current file was an empty line (true
// before the first).
bool fblnLastEmittedEmpty();

// Updates the progress window: percent every call, the lines-output text, the status line
// and one yield to the host every PROGRESS_REFRESH_LINES output items.
void sbStatusBarUpdate(bool& reset);

// Source text (as read) of count records starting at record + offset, in lines[0..count-1]
// (lines holds count + 1 entries); places before the first record and after the last are
// empty.
void sbGetContextLines(BabIndex record, std::int16_t offset, std::int16_t count,
                       std::vector<std::string>& lines);
// The same records' texts appended to lines[0..count-1] (places with no record get
// nothing): callers that keep their strings fill them without new ones.
void sbAppendContextLines(BabIndex record, std::int16_t offset, std::int16_t count,
                          std::string* lines);

// A record's text as read: every token's white space, then its text.
std::string fsRecordTextAsRead(BabIndex record);
// The same text appended to out.
void sbAppendRecordTextAsRead(BabIndex record, std::string& out);

// Writes one line to the run log (CR LF added). Never raises.
void sbLogWrite(std::string_view line);

} // namespace sprucer
