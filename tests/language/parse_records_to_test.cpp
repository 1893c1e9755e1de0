// BabParseRecordsTo against BabParseRecord called record by record: the same tables, counts,
// Status and Reason for each record asked for, and the end of the input reported once the
// end record is in.
#include "language_fixture.h"

#include "language/basiclan.h"
#include "support/status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sprucer::testing {
namespace {

class ParseRecordsTo : public LanguageTest {};

// Everything a parse leaves in the tables up to their counts, for comparing two of them.
std::string Dump(const BabTables& t) {
    std::string out = std::to_string(t.nRecords) + "/" + std::to_string(t.nStatements) + "/" +
                      std::to_string(t.nTokens) + "\n";
    auto upTo = [](const auto& table, BabIndex n) {
        return std::vector(table.begin(),
                           table.begin() + std::min<std::size_t>(table.size(),
                                                                 static_cast<std::size_t>(n) + 2));
    };
    for (const BabRecord& r : upTo(t.Records, t.nRecords)) {
        out += std::to_string(r.FirstStmt) + "," + std::to_string(r.FirstToken) + "," +
               std::to_string(r.IndentLevel) + "," + std::to_string(r.LastStmt) + "," +
               std::to_string(r.LastToken) + "," + std::to_string(r.TiedTo) + ";";
    }
    out += "\n";
    for (const BabStatement& s : upTo(t.Statements, t.nStatements)) {
        out += std::to_string(s.Class) + "," + std::to_string(s.Detail) + "," +
               std::to_string(s.FirstToken) + "," + std::to_string(s.Flags) + "," +
               std::to_string(s.LastSignificant) + "," + std::to_string(s.LastToken) + "," +
               std::to_string(s.Verb) + ";";
    }
    out += "\n";
    for (const BabToken& k : upTo(t.Tokens, t.nTokens)) {
        out += std::string(k.Piece) + "|" + std::string(k.WhiteSpaceLeft) + "|" +
               std::to_string(k.Class) + "," + std::to_string(k.Detail) + "," +
               std::to_string(k.FlagsMisc) + "," + std::to_string(k.FlagsOut) + "," +
               std::to_string(k.pKeyWord) + "," + std::to_string(k.Where) + ";";
    }
    return out;
}

bool LastIsEnd(const BabTables& t) {
    if (t.nRecords <= 0) {
        return false;
    }
    const auto last = static_cast<std::size_t>(t.nRecords);
    return last >= t.Records.size() ||
           (t.Records[last].FirstStmt == 0 && t.Records[last].FirstToken == 0);
}

// The loop the engine ran before BabParseRecordsTo: BabParseRecord until record wanted is
// in, the end record is read or Status is set.
bool ParseByRecord(BabInputFile& input, BabTables& t, BabIndex wanted) {
    for (;;) {
        BabParseRecord(input, t);
        if (Status == STATUS_PAST_END) {
            Status = 0;
            Reason = 0;
            return true;
        }
        if (Status != 0) {
            return false;
        }
        if (LastIsEnd(t)) {
            return true;
        }
        if (wanted != -1 && t.nRecords >= wanted) {
            return false;
        }
    }
}

struct Case {
    const char* name;
    std::string text;
    std::vector<BabIndex> wanted; // asked for in turn; -1 reads to the end
};

TEST_F(ParseRecordsTo, MatchesRecordByRecordParsing) {
    const std::string module = Lines({
        "VERSION 4.00",
        "Begin VB.Form Form1",
        "   Caption = \"x\"",
        "End",
        "' leading comment",
        "'",
        "Sub Main ()",
        "    Dim a As Integer, b",
        "    If a Then b = 1: GoTo 10 Else Resume Next",
        "10  For i = 1 To 2: x = x + _",
        "        1",
        "    Next i",
        "End Sub",
        "' trailing comment",
    });
    const std::vector<Case> cases = {
        {"record by record", module, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"jumps ahead", module, {3, 9, 12, -1}},
        {"to the end at once", module, {-1}},
        {"empty input", "", {1}},
        {"comments only", Lines({"' a", "' b"}), {1, 2, 3}},
        {"unfinished continuation", "x = 1 _\r\n", {1, 2}},
        {"line too long", Lines({"x = 1", std::string(3000, 'a'), "y = 2"}), {1, 2, 3}},
    };
    // What one way of reading leaves after each record asked for. The language keeps its
    // analysis state per file, so the two ways read one after the other, never interleaved.
    struct Step {
        bool complete = false;
        int status = 0;
        int reason = 0;
        std::string tables;
    };
    auto run = [](const Case& c, bool batched) {
        std::vector<Step> steps;
        BabTables t;
        BabInitFile(t, "4");
        BabInputFile input;
        input.OpenText(c.text);
        for (const BabIndex wanted : c.wanted) {
            Status = 0;
            Reason = 0;
            Step step;
            step.complete = batched ? BabParseRecordsTo(input, t, wanted)
                                    : ParseByRecord(input, t, wanted);
            step.status = Status;
            step.reason = Reason;
            step.tables = Dump(t);
            steps.push_back(step);
            if (step.complete || step.status != 0) {
                break;
            }
        }
        return steps;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Step> byRecord = run(c, false);
        const std::vector<Step> batched = run(c, true);
        ASSERT_EQ(batched.size(), byRecord.size());
        for (std::size_t i = 0; i < byRecord.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(batched[i].complete, byRecord[i].complete);
            EXPECT_EQ(batched[i].status, byRecord[i].status);
            EXPECT_EQ(batched[i].reason, byRecord[i].reason);
            EXPECT_EQ(batched[i].tables, byRecord[i].tables);
        }
        EXPECT_TRUE(byRecord.back().complete || byRecord.back().status != 0);
    }
}

TEST_F(ParseRecordsTo, EmptyInputIsCompleteWithStatusCleared) {
    BabTables t;
    BabInitFile(t, "4");
    BabInputFile input;
    input.OpenText("");
    Status = 0;
    EXPECT_TRUE(BabParseRecordsTo(input, t, 1));
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(Reason, 0);
    EXPECT_EQ(t.nRecords, 0);
}

TEST_F(ParseRecordsTo, StopsAtTheRecordAskedFor) {
    BabTables t;
    BabInitFile(t, "4");
    BabInputFile input;
    input.OpenText(Lines({"a = 1", "b = 2", "c = 3"}));
    EXPECT_FALSE(BabParseRecordsTo(input, t, 2));
    EXPECT_EQ(t.nRecords, 2);
    EXPECT_TRUE(BabParseRecordsTo(input, t, 3));
    EXPECT_EQ(t.nRecords, 4); // the third line and the end record
}

} // namespace
} // namespace sprucer::testing
