// Shared set-up of the language tests: loads a keyword table (the shipped file or a given
// text), reads a source text through BabParseRecord into fresh tables, and gives back each
// record's text, levels and tokens in a form tables of expectations can compare.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "language/basiclan.h"

namespace sprucer::testing {

inline const std::string kShippedKeyFile = std::string(SPRUCER_BIN_DIR) + "/BASICLAN.KEY";

// Loads the shipped keyword file anew.
void LoadShippedKeyWords();
// Loads a keyword file with the given bytes; false when BabInit raised.
bool LoadKeyWordText(const TempDir& dir, const std::string& bytes);

// Lines joined with CR LF, the last one ended too.
std::string Lines(const std::vector<std::string>& lines);

// Reads all of text in dialect into tables, calling BabParseRecord until the end record is
// in place or reading stops; the number of calls is returned.
int ParseText(const std::string& text, const std::string& dialect, BabTables& tables);

// Concatenated white space and text of record r's tokens.
std::string RecordText(const BabTables& tables, BabIndex r);
// IndentLevel of every record but the end record.
std::vector<int> Levels(const BabTables& tables);
// Number of records before the end record.
BabIndex LineCount(const BabTables& tables);
// The pieces of record r's tokens.
std::vector<std::string> RecordPieces(const BabTables& tables, BabIndex r);

// Base fixture: a scripted host, the shipped keywords, Status and Reason cleared.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    InstalledScriptedHost host_;
    TempDir dir_;
};

} // namespace sprucer::testing
