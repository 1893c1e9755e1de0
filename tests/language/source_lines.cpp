/*
 * Works out, independently of the scanner, what a parse should have kept, and makes text to parse.
 * SplitLines cuts raw bytes into the expected lines, and CheckRecordRestoresLine joins one
 * record's tokens and compares them with the line of the same number. GenerateModule builds source
 * text from a seeded generator. The functions share no changing state, so they can be called in
 * any order.
 */
#include "source_lines.h"

#include <random>

namespace sprucer::testing {

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            // CR LF counts as one line end, so the LF is skipped. For example, a CR LF LF b gives
            // the three lines a, an empty one and b.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without a line end is kept, while empty input gives no lines at all.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::string CheckRecordRestoresLine(const BabTables& tables, BabIndex r, const std::string& line) {
    const BabRecord& rec = tables.Records[static_cast<std::size_t>(r)];
    // Index 0 means no token, and even an empty line must own one, so such a record is reported
    // before the loop reads anything.
    if (rec.FirstToken == 0 || rec.LastToken < rec.FirstToken) {
        return "record has no tokens";
    }
    std::string text;
    for (BabIndex t = rec.FirstToken; t <= rec.LastToken; ++t) {
        const BabToken& tok = tables.Tokens[static_cast<std::size_t>(t)];
        text += tok.WhiteSpaceLeft;
        text += tok.Piece;
    }
    const BabToken& last = tables.Tokens[static_cast<std::size_t>(rec.LastToken)];
    std::string expected = line;
    // The continuation mark is not among the tokens, so it is taken off the expected text too: x =
    // x + _ is compared as x = x +. A flag on a line without a mark is an error in itself.
    if ((last.FlagsOut & TOKEN_CONTINUED) != 0) {
        // Blanks after the mark go with it.
        while (!expected.empty() && (expected.back() == ' ' || expected.back() == '\t')) {
            expected.pop_back();
        }
        if (expected.empty() || (expected.back() != '_' && expected.back() != '\\')) {
            return "continuation flagged but the line does not end in a continuation mark";
        }
        expected.pop_back();
        while (!expected.empty() && (expected.back() == ' ' || expected.back() == '\t')) {
            expected.pop_back();
        }
    }
    if (text == expected) {
        return {};
    }
    // The added quote is accepted only when the last token is a string literal: for s = "abc the
    // tokens may give s = "abc".
    if (text == expected + "\"" && last.Class == TOKEN_LITERAL && last.Detail == DETAIL_STRING) {
        return {};
    }
    return "tokens give |" + text + "| for |" + expected + "|";
}

// The argument lines counts rounds of the loop, and a round emits from none to five lines. Each
// draw moves the one generator on, so a new case or an extra pick changes the text after it.
std::string GenerateModule(int lines, std::uint32_t randomSeed) {
    std::mt19937 rng(randomSeed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto name = [&]() {
        static const char* names[] = {"a",           "total",    "Item",   "nCount", "s$", "x%",
                                      "frm.Caption", "rs!Field", "vValue", "i",      "j"};
        // The argument of pick must equal the number of entries in names.
        return std::string(names[pick(11)]);
    };
    auto ws = [&]() {
        return std::string(static_cast<std::size_t>(pick(3)), pick(4) == 0 ? '\t' : ' ');
    };
    std::string text;
    int depth = 0;
    int label = 0;
    auto emit = [&](const std::string& line) {
        text += std::string(static_cast<std::size_t>(depth * 4), ' ') + line + "\r\n";
    };
    for (int n = 0; n < lines; ++n) {
        // Values 17 to 19 have no case of their own, so plain assignments come up three times in
        // twenty.
        switch (pick(20)) {
        case 0:
            emit("' comment " + std::to_string(n) + " with \"quotes\" and : colons");
            break;
        case 1:
            if (depth < 6) {
                emit("If " + name() + " > " + std::to_string(pick(100)) + " Then");
                ++depth;
            }
            break;
        case 2:
            // The depth is only tested here, not raised, because Next i closes the loop within the
            // same round.
            if (depth < 6) {
                emit("For i = 1 To " + std::to_string(pick(9) + 1) + " Step 1");
                emit("    " + name() + " = " + name() + " + i: Next i");
            }
            break;
        case 3:
            if (depth > 0) {
                // The depth drops before the line is emitted, so End If lines up with its If.
                --depth;
                emit(pick(2) == 0 ? "End If" : "End If ' done");
            }
            break;
        case 4:
            emit("MsgBox \"Value: \" & " + name() + ", _");
            emit("    vbOKOnly, \"Title \"\"x\"\"\"");
            break;
        case 5:
            emit("Dim " + name() + " As Integer, d" + std::to_string(n) +
                 "(1 To 10) As String * 5");
            break;
        case 6:
            ++label;
            // Appended, not "L" + ...: GCC 12 sees a false overlap (-Wrestrict) in that.
            emit(std::string("L").append(std::to_string(label)) + ":" + ws() + "GoTo L" +
                 std::to_string(label + 1));
            break;
        case 7:
            // Line numbers rise with the round: n = 4 gives 50.
            emit(std::to_string(10 * (n + 1)) + " " + name() + " = &H" + std::to_string(pick(99)) +
                 " + 1.5E+3 - #1/2/95#");
            break;
        case 8:
            emit("Call Foo(" + name() + ", Bar:=" + std::to_string(pick(9)) + ")" + ws());
            break;
        case 9:
            emit("s = Left$(" + name() + ", 3) & Mid$(t, 2)" + ws() + "' trailing");
            break;
        case 10:
            emit("Select Case " + name());
            emit("Case 1, 2: " + name() + " = 0");
            emit("Case Else");
            emit("    " + name() + "=" + name() + "*2");
            emit("End Select");
            break;
        case 11:
            emit("Do While " + name() + " <> 0 And Not " + name() + " >= 5");
            emit("    " + name() + " = " + name() + " \\ 2");
            emit("Loop");
            break;
        case 12:
            emit("Print #1, " + name() + "; Tab(5); \"x\"");
            break;
        case 13:
            // Inside a block this line still gets its indentation, so at depth 2 it is eight
            // blanks.
            emit("");
            break;
        case 14:
            emit("With " + name());
            // The missing quote exercises the closing quote that CheckRecordRestoresLine allows
            // for.
            emit("    .Text = \"unterminated");
            emit("End With");
            break;
        case 15:
            emit("On Error Resume Next: On " + name() + " GoSub L1, L2");
            break;
        case 16:
            emit("x = a!b + c! + 1" + ws());
            break;
        default:
            emit(name() + ws() + "=" + ws() + name() + " + " + std::to_string(pick(1000)));
            break;
        }
    }
    // Only If blocks raise the depth, so End If is the right closer for whatever is still open.
    while (depth > 0) {
        --depth;
        emit("End If");
    }
    return text;
}

} // namespace sprucer::testing
