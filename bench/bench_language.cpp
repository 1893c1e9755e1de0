// Tokenizing and statement analysis of a generated module of about thirty thousand tokens:
// the whole parse phase the engine runs per file, reported in bytes and lines per second.
#include <benchmark/benchmark.h>

#include "language/basiclan.h"

#include <cstdint>
#include <random>
#include <string>

namespace {

using namespace sprucer;

// Plausible code of every kind the analysis meets: blocks, declarations, labels, comments,
// continuations, strings with doubled quotes, numbers and dates.
std::string GenerateModule(std::int64_t& lines) {
    // The fixed seed gives the same module in each run, which keeps timings comparable.
    std::mt19937 rng(42);
    const char* names[] = {"total", "Item", "nCount", "s$", "frm.Caption", "rs!Field", "i"};
    // The 7 must match the number of entries in names; a larger value would read past the array.
    auto name = [&] { return std::string(names[rng() % 7]); };
    std::string text = "Attribute VB_Name = \"Bench\"\r\nOption Explicit\r\n";
    // Starts at 2 for the two header lines. The 222 procedures add 25 lines each, the blank one
    // included, so the total is 5552.
    lines = 2;
    for (int proc = 0; proc < 222; ++proc) {
        const std::string body[] = {
            "' Procedure " + std::to_string(proc) + ": adds things up",
            "Public Function F" + std::to_string(proc) + "(ByVal a As Long, Optional b) As Long",
            "    Dim i As Integer, t As Long, s As String",
            "    On Error GoTo Failed",
            "    For i = 1 To a",
            "        If " + name() + " > " + std::to_string(rng() % 100) + " Then",
            "            t = t + i * 2: s = s & \"x\"\"y\"",
            "        ElseIf i = 3 Then",
            "            Call Report(Caption:=" + name() + ", Count:=i)",
            "        Else",
            "            Select Case i Mod 4",
            "                Case 0, 1: t = t - &H1F",
            "                Case Else",
            "                    Do While t > 1E+6: t = t \\ 2: Loop",
            "            End Select",
            "        End If",
            "    Next i",
            "    If d = #1/1/95# Then MsgBox \"Total: \" & t, _",
            "        vbInformation, \"Bench\"",
            "    F" + std::to_string(proc) + " = t  ' the result",
            "    Exit Function",
            "Failed:",
            "    Resume Next",
            "End Function",
            "",
        };
        for (const std::string& line : body) {
            text += line + "\r\n";
            ++lines;
        }
    }
    return text;
}

// Language setup and text generation happen before the loop and are not timed. The tables object
// is reused across passes.
void BM_ParseModule(benchmark::State& state) {
    BabInit(); // BASICLAN.KEY beside the executable
    std::int64_t lines = 0;
    const std::string module = GenerateModule(lines);
    BabTables tables;
    BabIndex tokens = 0;
    for (auto _ : state) {
        // Prepares the tables for a new file in each pass, so a pass does not build on the records
        // of the one before.
        BabInitFile(tables, "4");
        BabInputFile input;
        // Parsing reads the input to its end, so each pass needs a fresh one.
        input.OpenText(module);
        while (!input.AtEnd()) {
            BabParseRecord(input, tables);
        }
        tokens = tables.nTokens;
        // Makes the parse result count as used, so the optimizer cannot drop the work being
        // measured.
        benchmark::DoNotOptimize(tables.Records.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(module.size()));
    // Items are source lines here, so the reported items per second are lines per second.
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ParseModule)->Unit(benchmark::kMillisecond);

} // namespace
