// Every record's tokens give back its line: over every fixture and a generated module of
// some thirty thousand tokens; and the levels of the fixtures that show block structure.
#include "language_fixture.h"
#include "source_lines.h"

#include "support/status.h"

namespace sprucer::testing {
namespace {

// Reads from the source tree, so the tests see the fixtures byte for byte as they are checked out.
std::string Fixture(const std::string& name) {
    return TempDir::Read(std::string(SPRUCER_TESTS_DIR) + "/language/fixtures/" + name);
}

class RecordsRestoreLines : public LanguageTest {
protected:
    // Parses bytes and compares record r, counted from 1, with lines[r - 1]. ParseText stops at
    // STATUS_BAD_DATA, so that status is still set when Status is tested.
    void Check(const std::string& bytes, const std::string& dialect, const std::string& what) {
        BabTables tables;
        ParseText(bytes, dialect, tables);
        EXPECT_EQ(Status, STATUS_OK) << what;
        const std::vector<std::string> lines = SplitLines(bytes);
        // A fatal check, since the loop below would otherwise index records that do not exist.
        ASSERT_EQ(LineCount(tables), static_cast<BabIndex>(lines.size())) << what;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const BabIndex r = static_cast<BabIndex>(i + 1);
            EXPECT_EQ(CheckRecordRestoresLine(tables, r, lines[i]), "") << what << " line " << r;
        }
        // The last record has to be the end record, which holds no tokens. LineCount leaves it out
        // only when it is there, so its presence is tested apart.
        EXPECT_EQ(tables.Records[static_cast<std::size_t>(tables.nRecords)].FirstToken, 0) << what;
    }
};

TEST_F(RecordsRestoreLines, EveryFixture) {
    for (const char* name :
         {"module3.bas", "form3.frm", "form4.frm", "class4.cls", "lineends.bas"}) {
        const std::string bytes = Fixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        // Restoring a line must not depend on which words are keywords, so even the version 4
        // fixtures are read in dialect 3.
        for (const char* dialect : {"3", "4"}) {
            Check(bytes, dialect, std::string(name) + " in dialect " + dialect);
        }
    }
}

TEST_F(RecordsRestoreLines, GeneratedModule) {
    const std::string module = GenerateModule(2500, 7);
    BabTables tables;
    ParseText(module, "4", tables);
    // The lower bound keeps the module large enough to be a real load; the upper one shows that it
    // fits the token table.
    EXPECT_GT(tables.nTokens, 20000);
    EXPECT_LT(tables.nTokens, BAB_MAX_TOKENS);
    Check(module, "4", "generated module");
    Check(module, "3", "generated module in dialect 3");
}

TEST_F(RecordsRestoreLines, FixturesKeepTheirLineEnds) {
    const std::string bytes = Fixture("module3.bas");
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    // The first LF must belong to the first CR LF: in "ab\r\n" the pair is at 2 and the LF at 3. A
    // checkout that turned line ends into bare LF fails here.
    EXPECT_EQ(bytes.find("\r\n"), bytes.find('\n') - 1);
}

// The levels hold one number per line in file order, without the end record.
struct FixtureLevels {
    const char* name;
    const char* dialect;
    std::vector<int> levels;
};

TEST_F(RecordsRestoreLines, FixtureLevels) {
    const std::vector<FixtureLevels> cases = {
        {"form3.frm", "3", {0, 0, 1, 1, 1, 2, 2, 1, 1, 2, 1, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"class4.cls", "4", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0,
                             0, 0, 1, 1, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
        {"form4.frm", "4", {0, 0, 1, 1, 2, 2, 1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                            1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const FixtureLevels& c : cases) {
        BabTables tables;
        ParseText(Fixture(c.name), c.dialect, tables);
        // Comparing whole vectors also catches a missing or extra line.
        EXPECT_EQ(Levels(tables), c.levels) << c.name;
    }
}

} // namespace
} // namespace sprucer::testing
