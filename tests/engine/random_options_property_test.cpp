// Random option sets over real-looking code: every option that moves code takes a random
// value (the same index always gives the same set), and each set spruces the realistic
// corpora, a share of the golden inputs and a generated module twice. A second run must
// change nothing, and under dialect 3 no written line may pass Visual Basic 3.0's 1023
// characters. Options that insert lines of their own (comment blocks, logging, Option
// Explicit) stay off: their insertions are tested where they are made.
//
// Each set is a test of its own, so that ctest runs them side by side; a failure prints the
// set as a profile, ready for build/bin/sprucer --profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/engine_state.h"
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

constexpr int OPTION_SETS = 500;
// Each set takes every GOLDEN_SHARE-th golden input, starting at its own index: every input
// meets OPTION_SETS / GOLDEN_SHARE sets, and a set costs a fraction of the whole.
constexpr std::size_t GOLDEN_SHARE = 12;

struct Source {
    std::string name;
    std::string bytes;
    std::string extension;
};

struct Sources {
    std::vector<Source> golden;
    std::vector<Source> corpus; // tests/corpus and scripts/pgo-corpus
};

const Sources& AllSources() {
    static const Sources sources = [] {
        Sources s;
        const fs::path tests(SPRUCER_TESTS_DIR);
        std::error_code ec;
        const auto read = [](const fs::path& path, std::string name) {
            return Source{std::move(name), TempDir::Read(path.string()),
                          path.extension().string()};
        };
        for (const auto& entry : fs::recursive_directory_iterator(tests / "golden", ec)) {
            if (entry.is_regular_file() && entry.path().stem() == "input") {
                s.golden.push_back(read(entry.path(), fs::relative(entry.path(), tests).string()));
            }
        }
        for (const fs::path& dir :
             {tests / "corpus", fs::path(SPRUCER_SOURCE_DIR) / "scripts" / "pgo-corpus"}) {
            for (const auto& entry : fs::directory_iterator(dir, ec)) {
                if (entry.is_regular_file() && entry.path().extension() != ".md") {
                    s.corpus.push_back(read(entry.path(), dir.filename().string() + "/" +
                                                              entry.path().filename().string()));
                }
            }
        }
        const auto byName = [](const Source& a, const Source& b) { return a.name < b.name; };
        std::sort(s.golden.begin(), s.golden.end(), byName);
        std::sort(s.corpus.begin(), s.corpus.end(), byName);
        return s;
    }();
    return sources;
}

// The option set of one index, as a profile: every option that moves code, at random.
std::string RandomProfile(int index) {
    std::mt19937 random(static_cast<unsigned>(index) * 2654435761U + 17U);
    const auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const auto yes = [&pick](int oneIn = 2) { return pick(1, oneIn) == 1 ? "Yes" : "No"; };
    const int tabWidths[] = {-1, 2, 4, 8};
    const int indentAmounts[] = {0, 1, 2, 3, 4, 4, 4, 8, 12};
    const int inLines[] = {0, 1, 2, 99};
    std::ostringstream p;
    p << "[Program]\nTabWidth=" << tabWidths[pick(0, 3)] << "\n";
    p << "[Dialect]\nAutodetect=" << yes() << "\nDefault=" << (pick(0, 1) == 0 ? "3" : "4")
      << "\n";
    p << "[Indentation]\nAsIs=" << yes(3) << "\nCodeLine=" << (pick(1, 6) == 1 ? 1 : 0)
      << "\nDeclarations=" << yes() << "\nBaseLines=" << yes()
      << "\nCaseStructure=" << pick(0, 2) << "\nIfStructure=" << pick(0, 1)
      << "\nIndentAmount=" << indentAmounts[pick(0, 8)] << "\n";
    p << "[General]\nAlignAs=" << yes() << "\nAlignAsColumn=" << pick(16, 64)
      << "\nNextVariable=" << yes() << "\nSplitDeclarations=" << yes()
      << "\nSplitConsts=" << yes() << "\nSplitIfs=" << yes() << "\nSplitLabels=" << yes()
      << "\nSplitMultiLines=" << yes() << "\nContinuations=" << pick(0, 1)
      << "\nInsertContinuations=" << yes() << "\nContinuationColumn=" << pick(30, 120)
      << "\nKillNumericLabels=" << yes() << "\n";
    p << "[White Space]\nChange=" << pick(0, 2) << "\nBeforeStart=" << yes()
      << "\nAfterStart=" << yes() << "\nBeforeEnd=" << yes() << "\nAfterEnd=" << yes() << "\n";
    p << "[Comments]\nStandAlone=" << pick(0, 4) << "\nStandAloneColumn=" << pick(0, 20)
      << "\nInLine=" << inLines[pick(0, 3)] << "\nInLineColumn=" << pick(20, 100)
      << "\nInLineRight=" << yes() << "\nInLineNext=" << yes() << "\n";
    return p.str();
}

SpruceResult Spruce(const std::string& bytes, const std::string& extension) {
    TempDir dir;
    const std::string path = dir.Write("source" + extension, bytes);
    ScriptedHost host;
    host.AllowUnusedAnswers();
    host.AnswerTabWidth(4);
    for (int i = 0; i < 4; ++i) {
        host.AnswerMessageBox(MsgAnswer::No);
    }
    return testing::SpruceFile(path, host);
}

// What is wrong with sprucing source under the current options; "" when nothing is.
std::string Problems(const Source& source) {
    const SpruceResult first = Spruce(source.bytes, source.extension);
    if (first.outcome != FileOutcome::Spruced) {
        return {}; // refused or failed: the refusals have tests of their own
    }
    const bool dialect3 = Options.Dialect.Current == "3";
    const std::vector<std::string> once = SplitCrLf(first.output);
    if (dialect3) {
        for (std::size_t i = 0; i < once.size(); ++i) {
            if (once[i].size() > VB3_MAX_LINE_LENGTH) {
                return "line " + std::to_string(i + 1) + " is " + std::to_string(once[i].size()) +
                       " characters long under dialect 3";
            }
        }
    }
    const SpruceResult second = Spruce(first.output, source.extension);
    if (second.outcome != FileOutcome::Spruced) {
        return "its output is not spruced again (status " + std::to_string(second.status) + ")";
    }
    const std::vector<std::string> twice = SplitCrLf(second.output);
    for (std::size_t i = 0; i < std::max(once.size(), twice.size()); ++i) {
        const std::string a = i < once.size() ? once[i] : "<end>";
        const std::string b = i < twice.size() ? twice[i] : "<end>";
        if (a != b) {
            return "the second run changes line " + std::to_string(i + 1) + " <" + a + "> into <" +
                   b + ">";
        }
    }
    return {};
}

class RandomOptionsTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { sbResetOptions(); }
};

TEST_P(RandomOptionsTest, SecondRunChangesNothingAndDialect3LinesFit) {
    const int index = GetParam();
    const std::string profile = RandomProfile(index);
    const Sources& sources = AllSources();
    std::vector<const Source*> chosen;
    for (std::size_t i = static_cast<std::size_t>(index) % GOLDEN_SHARE; i < sources.golden.size();
         i += GOLDEN_SHARE) {
        chosen.push_back(&sources.golden[i]);
    }
    for (const Source& s : sources.corpus) {
        chosen.push_back(&s);
    }
    const Source stress{"generated module #" + std::to_string(index + 1),
                        testing::GenerateStressModule(10, static_cast<unsigned>(index) + 1),
                        ".bas"};
    chosen.push_back(&stress);
    ASSERT_FALSE(sources.corpus.empty());

    std::string report;
    for (const Source* source : chosen) {
        ASSERT_EQ(testing::ApplyProfile(profile), "") << profile;
        ASSERT_FALSE(testing::ProfileInsertsLines());
        const std::string problem = Problems(*source);
        if (!problem.empty()) {
            report += "  " + source->name + ": " + problem + "\n";
        }
    }
    if (!report.empty()) {
        ADD_FAILURE() << "option set " << index << ":\n" << report << "as a profile:\n" << profile;
    }
}

INSTANTIATE_TEST_SUITE_P(RandomSets, RandomOptionsTest,
                    ::testing::Range(0, OPTION_SETS));

} // namespace
} // namespace sprucer
