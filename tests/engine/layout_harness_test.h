// Test harness for the output layout: parses a small source with a fixed keyword table,
// walks its records the way the driver does (text, then the End If of a split If) and
// hands back the written lines and the run-log lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/scripted_host.h"
#include "engine/options.h"

namespace sprucer::testing {

struct LayoutResult {
    std::vector<std::string> lines; // output lines without their CR LF
    std::vector<std::string> log;   // run-log lines
    std::string bytes;              // the output file as written
    int status = 0;                 // Status after the run
};

using OptionsSetup = std::function<void(OptionsRecord&)>;

// Options start from their defaults with TabWidth 4, dialect "4" unless given.
LayoutResult RunLayout(const std::vector<std::string>& source, const OptionsSetup& setup = {},
                       const std::string& dialect = "4");

// Source lines joined by CR LF, for messages.
std::string JoinLines(const std::vector<std::string>& lines);

// One table row: input lines, options, expected output lines and, when given, the exact
// run-log lines (an empty list with checkLog means "no run-log line").
struct LayoutCase {
    const char* name;
    std::vector<std::string> input;
    OptionsSetup setup;
    std::vector<std::string> expected;
    std::vector<std::string> log = {};
    bool checkLog = false;
    std::string dialect = "4";
};

inline void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Runs one row and checks its output (and run log when asked).
void ExpectLayout(const LayoutCase& c);

// Installs the harness's keyword table for the suite and restores the package afterwards.
class LayoutTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    InstalledScriptedHost host;
};

} // namespace sprucer::testing
