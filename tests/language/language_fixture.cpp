/*
 * Drives the parser for the tests and flattens its tables into strings and lists. A keyword table
 * must be loaded before ParseText fills a BabTables, and SetUp sees to that; the other helpers
 * then only read the result. Records and tokens are counted from 1, and token 0 means none.
 */
#include "language_fixture.h"

#include "language/analysis_state.h"
#include "support/global.h"
#include "support/status.h"

namespace sprucer::testing {

void LoadShippedKeyWords() {
    BabEnd();
    BabInit(kShippedKeyFile);
}

bool LoadKeyWordText(const TempDir& dir, const std::string& bytes) {
    // Without this BabInit would keep the old table and only set a status.
    BabEnd();
    const std::string path = dir.Write("BASICLAN.KEY", bytes);
    try {
        BabInit(path);
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

int ParseText(const std::string& text, const std::string& dialect, BabTables& tables) {
    BabInitFile(tables, dialect);
    BabInputFile input;
    input.OpenText(text);
    int calls = 0;
    while (!input.AtEnd()) {
        ++calls;
        // Cleared before each call so that the test below sees this record's result. Only bad data
        // stops the reading; after any other status it goes on.
        Status = STATUS_OK;
        BabParseRecord(input, tables);
        if (Status == STATUS_BAD_DATA) {
            break;
        }
    }
    return calls;
}

std::string RecordText(const BabTables& tables, BabIndex r) {
    const BabRecord& rec = tables.Records[static_cast<std::size_t>(r)];
    std::string text;
    // The test for 0 gives a record without tokens an empty text; otherwise the loop would start
    // at slot 0.
    for (BabIndex t = rec.FirstToken; t != 0 && t <= rec.LastToken; ++t) {
        const BabToken& tok = tables.Tokens[static_cast<std::size_t>(t)];
        text += tok.WhiteSpaceLeft;
        text += tok.Piece;
    }
    return text;
}

BabIndex LineCount(const BabTables& tables) {
    BabIndex n = tables.nRecords;
    // When reading stopped early there may be no end record, and then the last record counts as a
    // line.
    if (n > 0 && tables.Records[static_cast<std::size_t>(n)].FirstToken == 0) {
        --n;
    }
    return n;
}

std::vector<int> Levels(const BabTables& tables) {
    std::vector<int> levels;
    for (BabIndex r = 1; r <= LineCount(tables); ++r) {
        levels.push_back(tables.Records[static_cast<std::size_t>(r)].IndentLevel);
    }
    return levels;
}

std::vector<std::string> RecordPieces(const BabTables& tables, BabIndex r) {
    const BabRecord& rec = tables.Records[static_cast<std::size_t>(r)];
    std::vector<std::string> pieces;
    for (BabIndex t = rec.FirstToken; t != 0 && t <= rec.LastToken; ++t) {
        pieces.emplace_back(tables.Tokens[static_cast<std::size_t>(t)].Piece);
    }
    return pieces;
}

void LanguageTest::SetUp() {
    LoadShippedKeyWords();
    gbFixUpTraps = false;
    Status = STATUS_OK;
    Reason = 0;
}

void LanguageTest::TearDown() {
    gbFixUpTraps = false;
}

} // namespace sprucer::testing
