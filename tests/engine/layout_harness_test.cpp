/*
 * Drives the layout engine from text in memory to written lines. The suite setup swaps the
 * language package over to a small keyword table, and the teardown puts it back. RunLayout then
 * resets the options, parses the source into the global record tables, writes each record to a
 * temporary file and reads the result back. Options, tables, output files and Status are all
 * global, so the order of these steps matters and runs cannot overlap.
 */
#include "engine/layout_harness_test.h"

#include <fstream>
#include <sstream>

#include "common/temp_dir.h"
#include "engine/engine_state.h"
#include "engine/layout.h"
#include "language/basiclan.h"
#include "support/status.h"

namespace sprucer::testing {
namespace {

// Enough of the vocabulary for layout cases: verbs, block openers and closers.
const char* const KEYWORDS =
    "ALIAS,*,-\nAND,*,-\nAS,*,-\nATTRIBUTE,*,V\nBEGIN,*,VY\nBYVAL,*,-\nCALL,*,V\n"
    "CASE,*,VYY\nCLOSE,*,V\nCONST,*,V\nDECLARE,*,V\nDIM,*,V\nDO,*,VY\nDOUBLE,*,-\n"
    "ELSE,*,VYY\nELSEIF,*,VYY\nEND,*,V-Y\nERL,*,-\nERROR,*,V\nEXIT,*,V\nEXPLICIT,*,-\n"
    "FOR,*,VY\nFUNCTION,*,V---Y\nGET,*,-\nGLOBAL,*,V\nGOSUB,*,V\nGOTO,*,V\nIF,*,VY\n"
    "INPUT,*,V\nINTEGER,*,-\nIS,*,-\nLET,*,V\nLIB,*,-\nLINE,*,V\nLONG,*,-\nLOOP,*,V-Y\n"
    "MOD,*,-\nNEW,*,-\nNEXT,*,V-Y\nNOT,*,-\nON,*,V\nOPEN,*,V\nOPTION,*,V\nOR,*,-\n"
    "PRINT,*,V\nPRIVATE,4,V--Y\nPROPERTY,4,V---Y\nPUBLIC,4,V--Y\nREDIM,*,V\nRESUME,*,V\n"
    "RETURN,*,V\nSELECT,*,VY\nSET,*,V\nSTATIC,*,V--Y\nSTEP,*,-\nSTRING,*,-\nSUB,*,V---Y\n"
    "THEN,*,-\nTO,*,-\nTYPE,*,VY\nUNTIL,*,-\nVARIANT,*,-\nVERSION,*,V\nWEND,*,V-Y\n"
    "WHILE,*,VY\nWITH,*,VY\n";

// Carries the state found by SetUpTestSuite over to TearDownTestSuite, so a package that was not
// running before is not started afterwards.
bool gWasInitialized = false;

// A closing CR LF adds no empty last line, so "a\r\n" gives one entry and empty input gives none.
// A last piece without CR LF is still kept, and a lone "\r\n" gives one empty line.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(pos));
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

} // namespace

void LayoutTest::SetUpTestSuite() {
    gWasInitialized = BabIsInitialized();
    // The running package is ended first, so that BabInit below starts afresh with the test
    // keywords.
    if (gWasInitialized) BabEnd();
    TempDir dir;
    BabInit(dir.Write("BASICLAN.KEY", KEYWORDS));
    Status = 0;
    Reason = 0;
}

void LayoutTest::TearDownTestSuite() {
    BabEnd();
    if (gWasInitialized) BabInit();
    Status = 0;
    Reason = 0;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

LayoutResult RunLayout(const std::vector<std::string>& source, const OptionsSetup& setup,
                       const std::string& dialect) {
    sbResetOptions();
    Options.Program.TabWidth = 4;
    // An empty std::function throws when called, hence the test. The setup runs after the tab
    // width is set and may change it, but the dialect is set afterwards and wins.
    if (setup) setup(Options);
    Options.Dialect.Current = dialect;

    BabInitFile(gRecords, nRecords, gStatements, nStatements, gTokens, nTokens, dialect);
    BabInputFile input;
    input.OpenText(JoinLines(source));
    Status = 0;
    // Each pass parses more of the source until Status changes or the newest record has no first
    // token. Reaching the end is a normal stop, so STATUS_PAST_END is accepted below.
    do {
        BabParseRecord(input, gTables);
    } while (Status == 0 && nRecords > 0 && gRecords[static_cast<std::size_t>(nRecords)].FirstToken != 0);
    EXPECT_TRUE(Status == 0 || Status == STATUS_PAST_END) << "parse failed, Status " << Status;
    Status = 0;
    Reason = 0;

    TempDir dir;
    const std::string outPath = dir.File("out.tmp");
    const std::string logPath = dir.File("log.tmp");
    EXPECT_TRUE(gOutFile.Open(outPath));
    EXPECT_TRUE(gLogFile.Open(logPath));
    sbResetFileState();
    mCurProc = DECLARATIONS_PROC_NAME;

    BabIndex reset = -1;
    std::string text;
    sbOutputSourceRecord(reset, text);
    for (BabIndex i = 1; i <= nRecords && gRecords[static_cast<std::size_t>(i)].FirstToken != 0; ++i) {
        mCurRecord = i;
        const BabRecord& rec = gRecords[static_cast<std::size_t>(i)];
        if ((gStatements[static_cast<std::size_t>(rec.FirstStmt)].Flags & STMT_FORM_DEFINITION) != 0) {
            sbOutputFormRecord(i, text);
            sbDoEmitLine(text);
            continue;
        }
        // Copied before the record is written, so sbEndSplitIf gets the level the record had at
        // that point.
        const std::int16_t level = rec.IndentLevel;
        sbOutputSourceRecord(i, text);
        if (Status != 0) break;
        sbDoEmitLine(text);
        if (Status != 0) break;
        std::string endIf;
        sbEndSplitIf(level, endIf);
        if (Status != 0) break;
    }
    LayoutResult result;
    result.status = Status;
    // Both files are closed before they are read back, so that buffered output is complete.
    gOutFile.Close();
    gLogFile.Close();
    result.bytes = TempDir::Read(outPath);
    result.lines = SplitCrLf(result.bytes);
    result.log = SplitCrLf(TempDir::Read(logPath));
    Status = 0;
    Reason = 0;
    return result;
}

void ExpectLayout(const LayoutCase& c) {
    const LayoutResult r = RunLayout(c.input, c.setup, c.dialect);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, c.expected) << JoinLines(r.lines);
    if (c.checkLog) {
        EXPECT_EQ(r.log, c.log) << JoinLines(r.log);
    }
}

} // namespace sprucer::testing
