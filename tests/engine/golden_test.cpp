// Golden cases: tests/golden/<behaviour>/<case>/ holds input.<ext>, profile.ini, the spruced
// text expected.<ext> and optionally expected.log and expected.outcome (see the README).
// Each case runs input -> expected through the real driver, then expected -> expected when
// the profile inserts nothing. SPRUCER_REGENERATE=1 rewrites the expected files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/options.h"
#include "engine/sprucing_harness.h"

namespace sprucer {
namespace {

namespace fs = std::filesystem;
using testing::InstalledScriptedHost;
using testing::ScriptedHost;
using testing::SpruceResult;
using testing::TempDir;

// Finds the case directories on disk, turns each input file into one parameterized test and
// compares the result with the files stored beside it. The options come first: ApplyProfile sets
// them once, and both the first and the second sprucing run under them. The outcome read from the
// case then decides which checks apply, as a refused file ends the test early and only a spruced
// one has its text compared. Logs are brought into a comparable form before any comparison, since
// they hold dates, times and a temporary path.
struct GoldenCase {
    fs::path dir;
    fs::path input;
    std::string name; // "behaviour/case"
};

// GoogleTest finds this function through the namespace of GoldenCase and prints the case name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Runs when GoogleTest registers the tests, before any of them starts. A directory that cannot be
// opened sets ec and gives an empty range instead of an exception, so without a golden directory
// the list is empty.
std::vector<GoldenCase> FindCases() {
    std::vector<GoldenCase> cases;
    const fs::path root = fs::path(SPRUCER_TESTS_DIR) / "golden";
    std::error_code ec;
    for (const auto& behaviour : fs::directory_iterator(root, ec)) {
        if (!behaviour.is_directory()) {
            continue;
        }
        for (const auto& dir : fs::directory_iterator(behaviour.path(), ec)) {
            if (!dir.is_directory()) {
                continue;
            }
            for (const auto& file : fs::directory_iterator(dir.path(), ec)) {
                // The stem ignores the extension, so input.bas and input.frm both match. A case
                // directory should hold just one of them, because two would give two cases with
                // the same name and GoogleTest requires unique names.
                if (file.path().stem() == "input") {
                    cases.push_back({dir.path(), file.path(),
                                     behaviour.path().filename().string() + "/" +
                                         dir.path().filename().string()});
                }
            }
        }
    }
    // Directory iteration has no defined order; sorting by name keeps the order of the tests the
    // same on every machine.
    std::sort(cases.begin(), cases.end(),
              [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
    return cases;
}

std::string ReadFile(const fs::path& path) { return TempDir::Read(path.string()); }

// Only the exact value "1" turns rewriting on; an unset variable or any other text leaves the
// stored files alone.
bool Regenerate() {
    const char* value = std::getenv("SPRUCER_REGENERATE");
    return value != nullptr && std::string(value) == "1";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps CR LF as it is on every platform. The stream closes when the function
    // returns, so the test can read the new file back at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool IsDateOrTime(const std::string& line) {
    return line.rfind("Sprucer Date: ", 0) == 0 || line.rfind("Sprucer Time: ", 0) == 0;
}

// First differing line of two texts, as "line N: expected <a>, got <b>"; "" when equal.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
    const std::size_t n = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool haveE = i < expected.size();
        const bool haveA = i < actual.size();
        if (!haveE || !haveA || expected[i] != actual[i]) {
            return "line " + std::to_string(i + 1) + ": expected " +
                   (haveE ? "<" + expected[i] + ">" : "end of text") + ", got " +
                   (haveA ? "<" + actual[i] + ">" : "end of text");
        }
    }
    return {};
}

// The run log without its date and time lines, with the input path written as @INPUT@.
std::vector<std::string> ComparableLog(const std::string& log, const std::string& inputPath) {
    std::vector<std::string> lines;
    for (std::string line : testing::SplitCrLf(log)) {
        if (IsDateOrTime(line)) {
            continue;
        }
        // An empty path has to be excluded: it would be found at every position, and replacing
        // zero characters would insert the marker without end.
        for (std::size_t at = line.find(inputPath); !inputPath.empty() && at != std::string::npos;
             at = line.find(inputPath, at)) {
            line.replace(at, inputPath.size(), "@INPUT@");
        }
        lines.push_back(line);
    }
    return lines;
}

struct ExpectedOutcome {
    std::string kind = "spruced"; // spruced, refused, failed
    std::vector<std::string> messages; // fragments that must appear in the host's boxes
};

// The first line gives the kind and each further line that is not empty gives a message fragment.
// A case without the file keeps the default kind and expects no messages.
ExpectedOutcome ReadOutcome(const fs::path& dir) {
    ExpectedOutcome outcome;
    const fs::path path = dir / "expected.outcome";
    if (!fs::exists(path)) {
        return outcome;
    }
    bool first = true;
    for (const std::string& line : testing::SplitCrLf(ReadFile(path))) {
        std::string text = line;
        // Line end characters left on a piece would make the kind differ from the plain words it
        // is compared with below.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (first) {
            outcome.kind = text;
            first = false;
        } else if (!text.empty()) {
            outcome.messages.push_back(text);
        }
    }
    return outcome;
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, SprucesToExpected) {
    const GoldenCase& c = GetParam();
    const std::string where = "case " + c.dir.string();
    const fs::path profilePath = c.dir / "profile.ini";
    const std::string profile = fs::exists(profilePath) ? ReadFile(profilePath) : std::string();
    // ApplyProfile answers with an error text that is empty on success. A case without a profile
    // passes an empty one, so it still goes through the same call.
    ASSERT_EQ(testing::ApplyProfile(profile), "") << where << "/profile.ini";
    // Has to follow ApplyProfile, because it takes no argument and answers for the profile in
    // force.
    const bool insertsLines = testing::ProfileInsertsLines();
    const ExpectedOutcome outcome = ReadOutcome(c.dir);

    // The file is spruced from a copy with a fixed name, so its run log reads the same
    // wherever the tests run.
    TempDir temp;
    const std::string inputCopy = temp.Write(c.input.filename().string(), ReadFile(c.input));
    // The result and the message texts are declared outside the block because they are needed
    // after the host is gone. The first host has to end before the second run creates its own.
    SpruceResult result;
    std::vector<std::string> boxes;
    {
        ScriptedHost host;
        host.AllowUnusedAnswers();
        host.AnswerTabWidth(4);
        for (int i = 0; i < 8; ++i) {
            host.AnswerMessageBox(MsgAnswer::No); // "process it anyway?" and the like
        }
        result = testing::SpruceFile(inputCopy, host);
        for (const auto& box : host.MessageBoxes()) {
            boxes.push_back(box.text);
        }
    }
    // The messages are checked before the branches on the outcome, so refused and failed cases
    // have theirs checked too.
    for (const std::string& fragment : outcome.messages) {
        const bool found = std::any_of(boxes.begin(), boxes.end(), [&](const std::string& b) {
            return b.find(fragment) != std::string::npos;
        });
        EXPECT_TRUE(found) << where << ": no message holds <" << fragment << ">";
    }
    // A refused file was never processed, so there is no output or log to compare.
    if (outcome.kind == "refused") {
        EXPECT_FALSE(result.selected) << where;
        return;
    }
    ASSERT_TRUE(result.selected) << where << ": the file was refused";
    if (outcome.kind == "failed") {
        EXPECT_EQ(result.outcome, FileOutcome::Failed) << where;
    } else {
        EXPECT_EQ(result.outcome, FileOutcome::Spruced) << where;
    }

    const fs::path expectedPath = c.dir / ("expected" + c.input.extension().string());
    const fs::path expectedLogPath = c.dir / "expected.log";
    // Rewriting comes before the comparisons, so these read the new files. An expected.log is
    // rewritten only where one exists already; a case without one does not gain it here.
    if (Regenerate()) {
        if (outcome.kind == "spruced") {
            WriteFile(expectedPath, result.output);
        }
        // A log of selected lines is written by hand; only a whole log is rewritten.
        if (fs::exists(expectedLogPath) &&
            ReadFile(expectedLogPath).rfind("Sprucer for Visual Basic ", 0) == 0) {
            std::string log;
            // The date and time lines are left out and the path is replaced before writing, so the
            // stored log does not change from run to run.
            for (const std::string& line : ComparableLog(result.log, inputCopy)) {
                log += line + "\r\n";
            }
            WriteFile(expectedLogPath, log);
        }
    }

    if (outcome.kind == "spruced") {
        ASSERT_TRUE(fs::exists(expectedPath)) << where << ": no " << expectedPath.filename();
        const std::string expected = ReadFile(expectedPath);
        // A checkout that turned CR LF into LF would make every case pass for the wrong reason.
        if (!expected.empty()) {
            ASSERT_NE(expected.find("\r\n"), std::string::npos)
                << where << ": expected file lost its CR LF line ends";
        }
        const std::string diff =
            FirstDifference(testing::SplitCrLf(expected), testing::SplitCrLf(result.output));
        EXPECT_EQ(diff, "") << where << "/" << expectedPath.filename().string() << " " << diff;
        // Output of fewer than two bytes has no two-character tail, and size() - 2 would wrap
        // round to a huge number. Such output takes the CR LF value and passes, which lets an
        // empty result through.
        EXPECT_EQ(result.output.size() >= 2 ? result.output.substr(result.output.size() - 2)
                                            : std::string("\r\n"),
                  "\r\n")
            << where;
    }

    if (fs::exists(expectedLogPath)) {
        const auto actual = ComparableLog(result.log, inputCopy);
        std::vector<std::string> expected;
        for (const std::string& line : testing::SplitCrLf(ReadFile(expectedLogPath))) {
            if (!IsDateOrTime(line)) {
                expected.push_back(line);
            }
        }
        // The opening words of a whole log select the exact comparison. Any other content is taken
        // as a list of selected lines.
        if (!expected.empty() && expected[0].rfind("Sprucer for Visual Basic ", 0) == 0) {
            // A whole log: its format is exact.
            const std::string diff = FirstDifference(expected, actual);
            EXPECT_EQ(diff, "") << where << "/expected.log " << diff;
        } else {
            // Lines that must appear, in this order.
            std::size_t at = 0;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // The position only moves forward. For expected A, B and actual A, X, B it matches
                // at 0, skips X and matches at 2; if B came only before A, the search would run to
                // the end and fail.
                while (at < actual.size() && actual[at] != expected[i]) {
                    ++at;
                }
                EXPECT_LT(at, actual.size())
                    << where << "/expected.log line " << i + 1 << " <" << expected[i]
                    << "> not found in order in the run log";
                // Once the log is used up every later line would fail as well, so only the first
                // missing one is reported.
                if (at >= actual.size()) {
                    break;
                }
                // Stepping past the match means that a line listed twice has to appear twice in
                // the log.
                ++at;
            }
        }
    }

    // Sprucing the result again changes nothing, unless the options add lines of their own.
    if (outcome.kind == "spruced" && !insertsLines && !fs::exists(c.dir / "unstable.txt")) {
        // The extension is kept because the file goes through the same selection as the first one,
        // under a name of its own. A case opts out of this second run by holding a file named
        // unstable.txt.
        const std::string again = temp.Write("again" + c.input.extension().string(), result.output);
        ScriptedHost host;
        host.AllowUnusedAnswers();
        host.AnswerTabWidth(4);
        const SpruceResult second = testing::SpruceFile(again, host);
        ASSERT_EQ(second.outcome, FileOutcome::Spruced) << where << " (second run)";
        const std::string diff = FirstDifference(testing::SplitCrLf(result.output),
                                                 testing::SplitCrLf(second.output));
        EXPECT_EQ(diff, "") << where << " sprucing expected" << c.input.extension().string()
                            << " again: " << diff;
    }
}

// GoogleTest allows only letters, digits and underscores in test names, so "split/if-then" becomes
// "split_if_then". Names that differ only in other characters would collide.
std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(FindCases()), CaseName);
// An empty list from FindCases leaves the suite without tests, which GoogleTest would otherwise
// report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenTest);

} // namespace
} // namespace sprucer
