// The whole engine on one file: validation, parse phase, output phase and the temporary
// output and run-log files, on a generated module just under the 32766-token limit; once
// with the default options and once with every layout, blank-line, comment-block, logging
// and Option Explicit option on.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/driver.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/run_log.h"
#include "engine/startup.h"
#include "language/basiclan.h"
#include "support/status.h"

namespace {

using namespace sprucer;
namespace fs = std::filesystem;

// The limit itself is BAB_MAX_TOKENS; the gap of 200 leaves room for a little more than one
// generated procedure.
constexpr BabIndex TOKEN_BUDGET = BAB_MAX_TOKENS - 200; // just under the file limit

// Looked up once: setting the options is not part of what is measured.
const std::string& ProgramDir() {
    // The lambda runs on the first call only, and later calls return the same string. If the link
    // cannot be read, "." makes the key and template files be looked for in the working directory.
    static const std::string dir = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? std::string(".") : exe.parent_path().string();
    }();
    return dir;
}

// One procedure of ordinary code: blocks, comments, declarations, a continuation.
std::string Procedure(int n) {
    // The number appears both in the function's name and in the assignment that returns its value,
    // so the two must stay the same. Different numbers keep the names in one module distinct.
    const std::string id = std::to_string(n);
    return "Private Function Compute" + id + "(ByVal count As Integer, _\r\n"
           "                 label As String) As Long\r\n"
           "    ' Adds up the values of the table for this label\r\n"
           "    Dim i As Integer, total As Long, name$\r\n"
           "    total = 0: name$ = label\r\n"
           "    For i = 1 To count\r\n"
           "        If i Mod 2 = 0 Then total = total + i Else total = total - 1\r\n"
           "        Select Case i\r\n"
           "        Case 1, 2\r\n"
           "            total = total * 2 ' small ones count twice\r\n"
           "        Case Else\r\n"
           "            Do While total > 100000\r\n"
           "                total = total \\ 2\r\n"
           "            Loop\r\n"
           "        End Select\r\n"
           "    Next i\r\n"
           "\r\n"
           "    Compute" + id + " = total\r\n"
           "End Function\r\n"
           "\r\n";
}

// Parses the file from start to end in dialect "4" and returns its token count. A file that cannot
// be parsed to the end gives BAB_MAX_TOKENS + 1, which MakeModule sees as too large.
BabIndex CountTokens(const std::string& path) {
    BabTables tables;
    BabInitFile(tables, "4");
    BabInputFile in;
    in.Open(path);
    Status = 0;
    while (Status == 0) {
        BabParseRecord(in, tables);
        // A last record without a first token is the end record, the normal way out of this loop
        // while Status is still 0. Records count from 1, so nRecords is tested before it is used
        // as an index.
        if (tables.nRecords > 0 && tables.Records[tables.nRecords].FirstToken == 0) {
            break;
        }
    }
    const BabIndex tokens = Status == 0 ? tables.nTokens : BAB_MAX_TOKENS + 1;
    // Status and Reason are shared with the engine; a probe that went over the limit must not
    // leave its error behind for the next parse.
    Status = 0;
    Reason = 0;
    return tokens;
}

// Writes the largest module of whole procedures that stays under the token budget.
std::string MakeModule(const std::string& path) {
    const std::string head = "Attribute VB_Name = \"Bench\"\r\nOption Explicit\r\n"
                             "Private Const LIMIT = 10, STEP_SIZE = 2\r\n"
                             "Dim shared1 As Integer, shared2, shared3 As String\r\n\r\n";
    std::string text = head;
    int n = 0;
    // Each procedure is about 130 tokens: add in large steps, then one at a time.
    for (int step : {64, 8, 1}) {
        // Each step size repeats until the first module that is too large, which is dropped. If
        // 245 procedures fit, steps of 64 reach 192 (256 is too many), steps of 8 reach 240 (248
        // is too many) and steps of 1 reach 245.
        for (;;) {
            std::string more = text;
            for (int k = 0; k < step; ++k) {
                // Numbering goes on from the n procedures already in text, so no name occurs
                // twice.
                more += Procedure(n + k);
            }
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before CountTokens opens it.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << more;
            if (CountTokens(path) > TOKEN_BUDGET) {
                break;
            }
            text = more;
            n += step;
        }
    }
    // The file on disk still holds the last probe, which was too large, so the accepted text is
    // written once more.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return text;
}

struct BenchFile {
    std::string path;
    std::string text;
    std::size_t bytes = 0;
    BabIndex tokens = 0;
};

// Built on the first call and shared by both benchmarks, so they measure the same input. The
// language is set up before MakeModule because its probes already parse.
const BenchFile& File() {
    static const BenchFile file = [] {
        BabInit(ProgramDir() + "/BASICLAN.KEY");
        gVersion = "1.0c";
        gAppDir = ProgramDir() + "/";
        sbSetLogTemplateDir(ProgramDir());
        BenchFile f;
        // The process id keeps two runs at the same time from writing to one file.
        f.path = (fs::temp_directory_path() / ("sprucer-bench-" + std::to_string(::getpid()) +
                                               ".bas"))
                     .string();
        f.text = MakeModule(f.path);
        f.bytes = f.text.size();
        f.tokens = CountTokens(f.path);
        return f;
    }();
    return file;
}

// Sets only the fields named here and relies on sbResetOptions having run just before; other
// fields keep their reset values.
void EverythingOn() {
    auto& o = Options;
    o.Program.TabWidth = 4;
    o.Dialect.Autodetect = false;
    // A string of the single character '4', the same dialect CountTokens uses, so the token count
    // found there holds for the measured run too.
    o.Dialect.Default.assign(1, '4');
    o.Indentation.AsIs = false;
    o.Indentation.Declarations = true;
    o.Indentation.BaseLines = true;
    o.Indentation.CaseStructure = 2;
    o.Indentation.IfStructure = 1;
    o.General.OptionExplicit = true;
    o.General.AlignAs = true;
    o.General.NextVariable = true;
    o.General.SplitDeclarations = true;
    o.General.SplitConsts = true;
    o.General.SplitIfs = true;
    o.General.SplitLabels = true;
    o.General.SplitMultiLines = true;
    o.General.InsertContinuations = true;
    o.General.KillNumericLabels = true;
    o.General.InsertLogging = true;
    o.WhiteSpace.Change = 2;
    o.WhiteSpace.BeforeStart = o.WhiteSpace.AfterStart = true;
    o.WhiteSpace.BeforeEnd = o.WhiteSpace.AfterEnd = true;
    o.Comments.StandAlone = 1;
    o.Comments.InLine = 1;
    o.CommentBlocks.Where = 1;
    o.CommentBlocks.Module = o.CommentBlocks.UDP = o.CommentBlocks.Event = true;
    o.CommentBlocks.ModuleFile = ProgramDir() + "/CMTMOD.DEF";
    o.CommentBlocks.UDPFile = ProgramDir() + "/CMTUDP.DEF";
    o.CommentBlocks.EventFile = ProgramDir() + "/CMTEVT.DEF";
}

// Measures sbProcessFile on the shared module with the options that setOptions chooses. Preparing
// the file set stays outside the timed loop.
void Spruce(benchmark::State& state, void (*setOptions)()) {
    const BenchFile& file = File();
    // The module is on disk only while a benchmark reads it.
    struct Remove {
        // Refers to the path inside the static BenchFile, which outlives this guard; the
        // destructor also runs when the loop ends early.
        const std::string& path;
        ~Remove() { std::remove(path.c_str()); }
    } remove{file.path};
    // The guard of an earlier call has deleted the module, while File() does not build it again,
    // so it is restored from the text kept in memory.
    if (!fs::exists(file.path)) {
        std::ofstream(file.path, std::ios::binary) << file.text;
    }
    sbFileSetClear();
    sbFileSetResize(1);
    yFile[1] = file.path;
    for (auto _ : state) {
        // The reset comes first because setOptions overrides only some fields; this way nothing
        // changed during one pass carries over into the next.
        sbResetOptions();
        setOptions();
        mLoggingDisabled = false;
        sbProcessFile(1);
        if (yOutcome[1] != FileOutcome::Spruced) {
            // SkipWithError only marks the run as failed, so the break is needed to leave the
            // loop.
            state.SkipWithError("the file was not spruced");
            break;
        }
        // The output and the run log are removed in each pass, so a long run does not fill the
        // temporary directory.
        std::remove(yTempOut[1].c_str());
        std::remove(yTempLog[1].c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.bytes));
    // bytes_per_second counts in MiB; input_rate counts in decimal megabytes (M = 10^6
    // bytes), the unit the speed target is given in.
    state.counters["input_rate"] =
        benchmark::Counter(static_cast<double>(state.iterations()) *
                               static_cast<double>(file.bytes),
                           benchmark::Counter::kIsRate, benchmark::Counter::kIs1000);
    state.counters["tokens"] = static_cast<double>(file.tokens);
    state.counters["input_bytes"] = static_cast<double>(file.bytes);
}

// Fixes the same tab width and dialect as EverythingOn, so the two results differ by the layout
// options and not by how the input is read.
void DefaultOptions() {
    Options.Program.TabWidth = 4;
    Options.Dialect.Autodetect = false;
    Options.Dialect.Default.assign(1, '4');
}

void BM_SpruceDefaultProfile(benchmark::State& state) { Spruce(state, DefaultOptions); }
void BM_SpruceEverythingOn(benchmark::State& state) { Spruce(state, EverythingOn); }

BENCHMARK(BM_SpruceDefaultProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpruceEverythingOn)->Unit(benchmark::kMillisecond);

} // namespace
