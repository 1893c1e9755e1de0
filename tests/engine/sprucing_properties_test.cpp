// Properties over every fixture, the realistic corpus and a generated module: with the
// default options every non-blank line keeps its text (and its indentation when it holds no
// tab); sprucing the output again with any golden profile that inserts nothing changes
// nothing.
#include <gtest/gtest.h>

#include "support/text_lines.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/options.h"
#include "engine/sprucing_harness.h"
#include "engine/stress_module.h"

namespace sprucer {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::SplitCrLf;
using testing::SpruceResult;
using testing::TempDir;

// One input for the parameterised tests. The name serves as sort key, as part of the test name
// and, by its first characters, as the mark of a golden input. The extension keeps its dot because
// Spruce appends it directly to "fixture", giving for example "fixture.bas".
struct Fixture {
    std::string name;
    std::string bytes;
    std::string extension;
};

// Gathers the inputs from three directories and adds one generated module. The iterators take an
// error code, so a directory that cannot be opened adds nothing instead of throwing while the
// tests are being registered. It is called again for each stable profile, so it must not depend on
// the options in force.
std::vector<Fixture> AllFixtures() {
    std::vector<Fixture> fixtures;
    const fs::path tests(SPRUCER_TESTS_DIR);
    std::error_code ec;
    const auto add = [&](const fs::path& path, std::string name) {
        fixtures.push_back(
            {std::move(name), TempDir::Read(path.string()), path.extension().string()});
    };
    // Names are relative to the tests directory, so these begin with "golden". SprucingAgainTest
    // skips inputs by that beginning, and a change to the naming here would bring them back into
    // its loop.
    for (const auto& entry : fs::recursive_directory_iterator(tests / "golden", ec)) {
        if (entry.is_regular_file() && entry.path().stem() == "input") {
            add(entry.path(), fs::relative(entry.path(), tests).string());
        }
    }
    for (const auto& entry : fs::directory_iterator(tests / "language" / "fixtures", ec)) {
        if (entry.is_regular_file()) {
            add(entry.path(), fs::relative(entry.path(), tests).string());
        }
    }
    // The release build's training corpus: ordinary modules, classes and forms.
    for (const auto& entry :
         fs::directory_iterator(fs::path(SPRUCER_SOURCE_DIR) / "scripts" / "pgo-corpus", ec)) {
        if (entry.is_regular_file() && entry.path().extension() != ".md") {
            add(entry.path(), "pgo-corpus/" + entry.path().filename().string());
        }
    }
    // Directory iteration has no fixed order. The position in this list becomes part of the test
    // name, so without the sort the same file could carry another number on another machine.
    std::sort(fixtures.begin(), fixtures.end(),
              [](const Fixture& a, const Fixture& b) { return a.name < b.name; });
    // Added after the sort, so it stays last. The generator's default seed gives the same 25
    // procedures on each call.
    fixtures.push_back({"generated stress module", testing::GenerateStressModule(25), ".bas"});
    return fixtures;
}

// Realistic code written for the tests (tests/corpus): what real projects hold.
std::vector<Fixture> CorpusFixtures() {
    std::vector<Fixture> fixtures;
    const fs::path tests(SPRUCER_TESTS_DIR);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(tests / "corpus", ec)) {
        if (entry.is_regular_file() && entry.path().extension() != ".md") {
            fixtures.push_back({fs::relative(entry.path(), tests).string(),
                                TempDir::Read(entry.path().string()),
                                entry.path().extension().string()});
        }
    }
    std::sort(fixtures.begin(), fixtures.end(),
              [](const Fixture& a, const Fixture& b) { return a.name < b.name; });
    return fixtures;
}

// Input lines as the run reads them: CR LF, LF or a lone CR ends a line.
std::vector<std::string> InputLines(const std::string& bytes) { return SplitTextLines(bytes); }

// The words and symbols of a line with every run of white space as one blank. White space
// between tokens may change (a tab becomes blanks, trailing blanks go, the blanks before a
// continuation mark become one); the text may not.
std::string TextOf(const std::string& line) {
    // For example, a tab, then x, two blanks, = "a  b with no closing quote comes out as x = "a
    // b" with one blank before the equals sign, both blanks inside the string and the quote added.
    std::string text;
    bool inString = false;
    bool pendingBlank = false;
    for (char c : line) {
        if (!inString && (c == ' ' || c == '\t')) {
            // A run of blanks is only noted here and written before the next character. Leading
            // blanks vanish because the text is still empty, and trailing ones because no
            // character follows to write them.
            pendingBlank = !text.empty();
            continue;
        }
        if (pendingBlank) {
            text += ' ';
            pendingBlank = false;
        }
        // A doubled quote inside a string switches twice and so leaves the scan inside the string.
        // Quotes in comments switch too, which does no harm to the comparison as input and output
        // lines go through the same steps.
        if (c == '"') {
            inString = !inString;
        }
        text += c;
    }
    // An unterminated string is given its closing quote by the tokenizer.
    if (inString) {
        text += '"';
    }
    return text;
}

// Returns the leading blanks and tabs unchanged, so four blanks and a tab compare as different. A
// line made up of nothing else is returned whole.
std::string Indentation(const std::string& line) {
    return line.substr(0, line.find_first_not_of(" \t") == std::string::npos
                              ? line.size()
                              : line.find_first_not_of(" \t"));
}

// Runs one text through the engine with a fresh directory and host. The options are left as the
// caller set them, so a test has to reset them or apply its profile before each call. The result
// holds the output and log as strings and does not depend on the directory after the return.
SpruceResult Spruce(const std::string& bytes, const std::string& extension) {
    TempDir dir;
    const std::string path = dir.Write("fixture" + extension, bytes);
    ScriptedHost host;
    // The same answers are queued for each input, whatever it asks, so some may be left over at
    // the end of a run.
    host.AllowUnusedAnswers();
    host.AnswerTabWidth(4); // the dialog's own proposal
    for (int i = 0; i < 4; ++i) {
        host.AnswerMessageBox(MsgAnswer::No);
    }
    return testing::SpruceFile(path, host);
}

class DefaultProfileTest : public ::testing::TestWithParam<Fixture> {};

// Compares input and output by position among the non-blank lines, so added or dropped blank lines
// do not count as differences, while a lost, split or reordered line does.
TEST_P(DefaultProfileTest, EveryNonBlankLineKeepsItsText) {
    const Fixture& f = GetParam();
    // The options are global and other tests in this program change them, so the defaults are set
    // here and not taken for granted.
    sbResetOptions();
    const SpruceResult r = Spruce(f.bytes, f.extension);
    if (!r.selected || r.outcome != FileOutcome::Spruced) {
        GTEST_SKIP() << f.name << " is not spruced (refused or failed): nothing to compare";
    }
    std::vector<std::string> in;
    for (const std::string& line : InputLines(f.bytes)) {
        if (!TextOf(line).empty()) {
            in.push_back(line);
        }
    }
    std::vector<std::string> out;
    for (const std::string& line : SplitCrLf(r.output)) {
        if (!TextOf(line).empty()) {
            out.push_back(line);
        }
    }
    // This has to stop the test, since the loop below indexes the output with the input's count.
    ASSERT_EQ(in.size(), out.size()) << f.name;
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(TextOf(out[i]), TextOf(in[i])) << f.name << " non-blank line " << i + 1;
        // A tab anywhere in the line, not just in front, turns the indentation check off for that
        // line; its text has still been compared.
        if (in[i].find('\t') == std::string::npos) {
            EXPECT_EQ(Indentation(out[i]), Indentation(in[i]))
                << f.name << " non-blank line " << i + 1 << ": <" << in[i] << ">";
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so index 0 with
// "golden/a/input.bas" becomes "0_golden_a_input_bas". The index keeps names apart that differ
// only in replaced characters, such as "a-b" and "a.b".
std::string FixtureName(const ::testing::TestParamInfo<Fixture>& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.name;
    for (char& c : name) {
        // The cast matters for bytes above 127 in a file name: isalnum is undefined for negative
        // values other than EOF.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

INSTANTIATE_TEST_SUITE_P(Fixtures, DefaultProfileTest, ::testing::ValuesIn(AllFixtures()),
                         FixtureName);
INSTANTIATE_TEST_SUITE_P(Corpus, DefaultProfileTest,
                    ::testing::ValuesIn(CorpusFixtures()), FixtureName);

// Every distinct golden profile that inserts no lines of its own.
std::vector<std::pair<std::string, std::string>> StableProfiles() {
    // Keyed by the profile's text, so two directories with the same profile give one entry. The
    // map also puts the profiles in order of their text, whatever order the directories are read
    // in.
    std::map<std::string, std::string> byText;
    std::error_code ec;
    const fs::path root = fs::path(SPRUCER_TESTS_DIR) / "golden";
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (entry.is_regular_file() && entry.path().filename() == "profile.ini") {
            const std::string text = TempDir::Read(entry.path().string());
            // The order of the conditions matters. ProfileInsertsLines looks at the options in
            // force, so ApplyProfile must have run first, and a profile that failed to apply is
            // dropped before its half-set options are asked about.
            if (testing::ApplyProfile(text).empty() && !testing::ProfileInsertsLines() &&
                byText.find(text) == byText.end()) {
                byText[text] = fs::relative(entry.path().parent_path(), root).string();
            }
        }
    }
    // Trying the profiles has changed the global options, and this runs before the tests, so the
    // defaults are put back.
    sbResetOptions();
    std::vector<std::pair<std::string, std::string>> profiles;
    for (const auto& [text, name] : byText) {
        profiles.emplace_back(name, text);
    }
    return profiles;
}

// A struct of this namespace lets GoogleTest find the PrintTo below; for a std::pair of strings
// the lookup would search only namespace std.
struct StableProfile {
    std::string name;
    std::string text;
};

void PrintTo(const StableProfile& p, std::ostream* os) { *os << p.name; }

class SprucingAgainTest : public ::testing::TestWithParam<StableProfile> {};

void ExpectSecondRunChangesNothing(const StableProfile& profile,
                                   const std::vector<Fixture>& fixtures) {
    for (const Fixture& f : fixtures) {
        if (f.name.rfind("golden", 0) == 0) {
            continue;
        }
        ASSERT_EQ(testing::ApplyProfile(profile.text), "");
        const SpruceResult first = Spruce(f.bytes, f.extension);
        if (first.outcome != FileOutcome::Spruced) {
            continue;
        }
        ASSERT_EQ(testing::ApplyProfile(profile.text), "");
        const SpruceResult second = Spruce(first.output, f.extension);
        ASSERT_EQ(second.outcome, FileOutcome::Spruced) << f.name;
        const auto a = SplitCrLf(first.output);
        const auto b = SplitCrLf(second.output);
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : "<end>";
            const std::string y = i < b.size() ? b[i] : "<end>";
            if (x != y) {
                ADD_FAILURE() << f.name << ": line " << i + 1 << " <" << x << "> became <" << y
                              << ">";
                break;
            }
        }
    }
    sbResetOptions();
}

// The golden inputs are checked this way with their own profile by the golden runner;
// across all profiles the language fixtures, the training corpus, the realistic corpus
// and the generated module stand for them.
TEST_P(SprucingAgainTest, ChangesNothing) {
    ExpectSecondRunChangesNothing(GetParam(), AllFixtures());
}

TEST_P(SprucingAgainTest, ChangesNothingOnTheCorpus) {
    ExpectSecondRunChangesNothing(GetParam(), CorpusFixtures());
}

std::vector<StableProfile> StableProfileList() {
    std::vector<StableProfile> list;
    for (const auto& [name, text] : StableProfiles()) {
        list.push_back({name, text});
    }
    return list;
}

INSTANTIATE_TEST_SUITE_P(GoldenProfiles, SprucingAgainTest,
                         ::testing::ValuesIn(StableProfileList()),
                         [](const ::testing::TestParamInfo<StableProfile>& info) {
                             // Unlike FixtureName this adds no index, so golden directories must
                             // differ in more than punctuation: "a-b" and "a_b" would both become
                             // "a_b", and GoogleTest refuses duplicate names.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// Every distinct golden profile, also those that insert lines of their own.
std::vector<StableProfile> AllGoldenProfiles() {
    std::map<std::string, std::string> byText;
    std::error_code ec;
    const fs::path root = fs::path(SPRUCER_TESTS_DIR) / "golden";
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (entry.is_regular_file() && entry.path().filename() == "profile.ini") {
            const std::string text = TempDir::Read(entry.path().string());
            if (byText.find(text) == byText.end()) {
                byText[text] = fs::relative(entry.path().parent_path(), root).string();
            }
        }
    }
    std::vector<StableProfile> list;
    for (const auto& [text, name] : byText) {
        list.push_back({name, text});
    }
    return list;
}

// A comment that ends in " _" takes the next line with it, and that one the next when it
// ends so too: those lines are comment text, written byte for byte under every option set
// (no quote closed, no blank dropped after a " _", no tab turned into blanks, no keyword
// in them read as code). Each block is the comment's first line and its continuation lines.
TEST(ContinuedCommentTest, ContinuationLinesAreWrittenByteForByteUnderEveryProfile) {
    const std::vector<std::vector<std::string>> blocks = {
        {"    'x = \"one\" & _", "two\" & _", "    three\""},
        {"        y = 1 ' note: _", "\tEnd If  _   ", "        z = \"a\" ' last \"quote _",
         "  x = 1: y = 2"},
        {"    Rem For i = 1 To 3 _", "Next i: Type = 0 _", "  \t  Private Sub Q() '  "},
    };
    std::string module = "Attribute VB_Name = \"modC\"\r\nOption Explicit\r\nSub T()\r\n"
                         "    If a Then\r\n";
    for (const auto& block : blocks) {
        for (const std::string& line : block) {
            module += line + "\r\n";
        }
    }
    module += "    End If\r\nEnd Sub\r\n";
    int checked = 0;
    for (const StableProfile& profile : AllGoldenProfiles()) {
        ASSERT_EQ(testing::ApplyProfile(profile.text), "") << profile.name;
        const SpruceResult r = Spruce(module, ".bas");
        if (r.outcome != FileOutcome::Spruced || Options.Dialect.Current == "3") {
            continue; // Visual Basic 3.0 has no line continuation: nothing continues there
        }
        ++checked;
        const auto out = SplitCrLf(r.output);
        for (const auto& block : blocks) {
            const auto at = std::find(out.begin(), out.end(), block[1]);
            ASSERT_TRUE(at != out.end()) << profile.name << ": <" << block[1] << "> not written as read\n"
                                     << r.output;
            ASSERT_TRUE(at != out.begin()) << profile.name;
            const std::string& start = *(at - 1);
            EXPECT_TRUE(start.size() >= 2 && start.compare(start.size() - 2, 2, " _") == 0)
                << profile.name << ": the comment's first line became <" << start << ">";
            for (std::size_t k = 1; k < block.size(); ++k) {
                const auto line = at + static_cast<std::ptrdiff_t>(k - 1);
                ASSERT_TRUE(line != out.end()) << profile.name;
                EXPECT_EQ(*line, block[k]) << profile.name << ": continuation line " << k;
            }
        }
    }
    sbResetOptions();
    EXPECT_GT(checked, 0);
}

// Arbitrary bytes, VB-like fragments and odd line ends through the whole engine with every
// layout option on: the run ends as spruced or failed, never in a crash, and a spruced
// output is whole lines.
TEST(RandomInputTest, EveryRunEndsCleanly) {
    // The pieces are joined with nothing between them, so blocks may end without having begun,
    // strings may stay open, and a continuation mark may stand in the middle of a line.
    const std::vector<std::string> pieces = {
        "Sub ", "Function ", "End Sub", "End Function", "If ", " Then ", " Else ", "End If",
        "For i = 1 To 3", "Next i", "Select Case x", "Case 1", "End Select", "Dim a, b As ",
        "Const C = 1, D = 2", ": ", " _", "' note", "\"str", "\"", "(", ")", ",", "10 ",
        "GoTo 10", "Type T", "End Type", "With x", "End With", "Do", "Loop", "\t", "   ",
        "\r\n", "\n", "\r", "Option Explicit", "Property Get P()", "End Property", "x = 1",
        "#If A Then", "#End If", "Retry:", "Private ", "Declare ", "\x01", "\xff"};
    // The fixed seed repeats the same sequence on each execution with the same standard library,
    // so the run number in a failure message is enough to find its input again.
    std::mt19937 random(7);
    const std::string everything = "[Program]\nTabWidth=4\n[Dialect]\nAutodetect=No\nDefault=4\n"
                                   "[Indentation]\nAsIs=No\nDeclarations=Yes\nBaseLines=Yes\n"
                                   "CaseStructure=2\nIfStructure=1\n"
                                   "[General]\nAlignAs=Yes\nNextVariable=Yes\n"
                                   "SplitDeclarations=Yes\nSplitConsts=Yes\nSplitIfs=Yes\n"
                                   "SplitLabels=Yes\nSplitMultiLines=Yes\nContinuations=1\n"
                                   "InsertContinuations=Yes\nKillNumericLabels=Yes\n"
                                   "InsertLogging=Yes\nOptionExplicit=Yes\n"
                                   "[White Space]\nChange=2\nBeforeStart=Yes\nAfterStart=Yes\n"
                                   "BeforeEnd=Yes\nAfterEnd=Yes\n"
                                   "[Comments]\nStandAlone=1\nStandAloneColumn=0\nInLine=1\n";
    int spruced = 0;
    int failed = 0;
    for (int run = 0; run < 200; ++run) {
        std::string text = "Attribute VB_Name = \"R\"\r\n";
        const int count = std::uniform_int_distribution<int>(1, 300)(random);
        for (int k = 0; k < count; ++k) {
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        // Even runs use the full fragment. Odd runs pass an empty one, which leaves the defaults,
        // so both ends of the settings see random input.
        ASSERT_EQ(testing::ApplyProfile(run % 2 == 0 ? everything : std::string()), "");
        const SpruceResult r = Spruce(text, ".bas");
        // A refused file never got as far as an outcome or a log summary, so the checks below do
        // not apply to it, and it counts neither as spruced nor as failed.
        if (!r.selected) {
            continue;
        }
        EXPECT_TRUE(r.outcome == FileOutcome::Spruced || r.outcome == FileOutcome::Failed)
            << "run " << run;
        if (r.outcome == FileOutcome::Spruced && !r.output.empty()) {
            EXPECT_EQ(r.output.substr(r.output.size() - 2), "\r\n") << "run " << run;
        }
        // Checked for failed runs as well: a run that stops early must still have written the
        // summary to its log.
        EXPECT_NE(r.log.find("Number of Output Lines: "), std::string::npos) << "run " << run;
        spruced += r.outcome == FileOutcome::Spruced ? 1 : 0;
        failed += r.outcome == FileOutcome::Failed ? 1 : 0;
    }
    // The inputs reach the output phase, not only the refusals.
    EXPECT_GT(spruced, 40) << failed << " failed";
    sbResetOptions();
}

} // namespace
} // namespace sprucer
