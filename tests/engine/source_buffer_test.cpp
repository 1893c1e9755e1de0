/*
 * Checks how a source file is read, split into lines and handed out page by page. sbGetFile loads
 * a file and sets TotalLines and CodeStart; fsBetBuffer then takes a request and returns the text
 * of a page, moving PageTop, CurrentLine and SavedCaret, which are globals that carry over to the
 * next request. Expected pages are therefore written for a given order of calls. fnLineEnd gives
 * the byte offset just past a line and ties pages back to the file. The last part follows the
 * nesting of Begin and End in form files, which decides where the code starts.
 */
#include "engine/source_buffer.h"

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "support/status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace sprucer {
namespace {

using testing::InstalledScriptedHost;
using testing::TempDir;

class SourceBufferTest : public ::testing::Test {
protected:
    void TearDown() override { sbCloseFile(); }

    // Writes lines "Line 1" ... "Line n", each ended by eol, and opens the file.
    void OpenLines(int n, const std::string& eol = "\r\n", int perPage = 5) {
        lines_.clear();
        std::string bytes;
        for (int k = 1; k <= n; ++k) {
            lines_.push_back("Line " + std::to_string(k));
            bytes += lines_.back() + eol;
        }
        eol_ = eol;
        Open(bytes, perPage);
    }

    // LinesPerPage is set before the file is read, so the first request already uses it. A failed
    // ASSERT leaves this helper but not the calling test, which then goes on with whatever was
    // loaded.
    void Open(const std::string& bytes, int perPage = 5) {
        LinesPerPage = perPage;
        ASSERT_TRUE(sbGetFile(dir_.Write("source.bas", bytes)));
    }

    // Lines a..b of the file written by OpenLines, with their line ends.
    std::string Page(int a, int b) const {
        std::string text;
        for (int k = a; k <= b; ++k) {
            // Line numbers start at 1 and lines_ at 0. The lines come from the last OpenLines, so
            // tests that call Open directly spell out the expected bytes themselves.
            text += lines_[static_cast<std::size_t>(k - 1)] + eol_;
        }
        return text;
    }

    TempDir dir_;
    InstalledScriptedHost host_;
    std::vector<std::string> lines_;
    std::string eol_;
};

// Even with no lines the counters stay at 1, not 0, so callers can use PageTop as a line number
// without a special case.
TEST_F(SourceBufferTest, EmptyFileIsOneEmptyPageForEveryRequest) {
    Open("");
    EXPECT_EQ(TotalLines, 0);
    EXPECT_EQ(CodeStart, 1);
    EXPECT_FALSE(fblnScrollBarEnabled());
    // Counting through the requests relies on their constants being consecutive, from PAGE_FIRST
    // up to PAGE_CODE_START.
    for (std::int16_t request = PAGE_FIRST; request <= PAGE_CODE_START; ++request) {
        SCOPED_TRACE(request);
        EXPECT_EQ(fsBetBuffer(request), "");
        EXPECT_EQ(PageTop, 1);
        EXPECT_EQ(CurrentLine, 1);
        EXPECT_GE(SavedCaret, 0);
    }
}

TEST_F(SourceBufferTest, OneLineFileGivesThatLineForEveryRequest) {
    for (const std::string eol : {"\r\n", ""}) {
        SCOPED_TRACE(eol.empty() ? "no line end" : "CR LF");
        Open("Option Explicit" + eol);
        EXPECT_EQ(TotalLines, 1);
        for (std::int16_t request = PAGE_FIRST; request <= PAGE_CODE_START; ++request) {
            SCOPED_TRACE(request);
            EXPECT_EQ(fsBetBuffer(request), "Option Explicit" + eol);
            EXPECT_EQ(PageTop, 1);
            EXPECT_EQ(CurrentLine, 1);
        }
    }
}

TEST_F(SourceBufferTest, FileShorterThanAPage) {
    OpenLines(3);
    EXPECT_EQ(TotalLines, 3);
    EXPECT_FALSE(fblnScrollBarEnabled());
    EXPECT_EQ(fsBetBuffer(PAGE_FIRST), Page(1, 3));
    EXPECT_EQ(fsBetBuffer(PAGE_DOWN), Page(1, 3));
    EXPECT_EQ(PageTop, 1);
    EXPECT_EQ(fsBetBuffer(PAGE_UP), Page(1, 3));
    EXPECT_EQ(fsBetBuffer(PAGE_AT_CURRENT), Page(1, 3));
    EXPECT_EQ(fsBetBuffer(PAGE_CODE_START), Page(1, 3));
    EXPECT_EQ(fsBetBuffer(PAGE_LINE_DOWN), Page(2, 3));
    EXPECT_EQ(PageTop, 2);
    EXPECT_EQ(fsBetBuffer(PAGE_LINE_UP), Page(1, 3));
    EXPECT_EQ(PageTop, 1);
}

TEST_F(SourceBufferTest, FileOfExactlyOnePage) {
    OpenLines(5);
    EXPECT_FALSE(fblnScrollBarEnabled());
    // PAGE_LINE_DOWN is left out because it moves the top even when the whole file fits, as the
    // shorter file above shows.
    for (std::int16_t request :
         {PAGE_FIRST, PAGE_DOWN, PAGE_UP, PAGE_AT_CURRENT, PAGE_CODE_START, PAGE_LINE_UP}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(fsBetBuffer(request), Page(1, 5));
        EXPECT_EQ(PageTop, 1);
        EXPECT_EQ(CurrentLine, 1);
    }
}

TEST_F(SourceBufferTest, ManyPagesFirstAndLineMoves) {
    OpenLines(20);
    EXPECT_EQ(TotalLines, 20);
    EXPECT_TRUE(fblnScrollBarEnabled());
    // A page holds LinesPerPage lines and the partly visible one below them.
    EXPECT_EQ(fsBetBuffer(PAGE_FIRST), Page(1, 6));
    EXPECT_EQ(SavedCaret, 0);

    // After a line down the page is one line longer than after the other requests: 2 to 8 is seven
    // lines, LinesPerPage + 2.
    EXPECT_EQ(fsBetBuffer(PAGE_LINE_DOWN), Page(2, 8));
    EXPECT_EQ(PageTop, 2);
    EXPECT_EQ(CurrentLine, 2);
    EXPECT_EQ(SavedCaret, fnLineEnd(7) - fnLineEnd(2));

    EXPECT_EQ(fsBetBuffer(PAGE_LINE_UP), Page(1, 6));
    EXPECT_EQ(PageTop, 1);
    EXPECT_EQ(fsBetBuffer(PAGE_LINE_UP), Page(1, 6));
    EXPECT_EQ(PageTop, 1);
    EXPECT_EQ(CurrentLine, 1);
}

TEST_F(SourceBufferTest, ManyPagesPageDownAndUp) {
    OpenLines(20);
    fsBetBuffer(PAGE_FIRST);
    EXPECT_EQ(fsBetBuffer(PAGE_DOWN), Page(6, 11));
    EXPECT_EQ(CurrentLine, 6);
    EXPECT_EQ(fsBetBuffer(PAGE_DOWN), Page(11, 16));
    EXPECT_EQ(fsBetBuffer(PAGE_DOWN), Page(15, 20)); // the last page stays full
    EXPECT_EQ(PageTop, 15);
    // The top is held at 20 - 5 = 15, but CurrentLine takes the line asked for, 11 + 5 = 16.
    // Another PAGE_DOWN cannot move the page and brings CurrentLine back to the top line.
    EXPECT_EQ(CurrentLine, 16);
    EXPECT_EQ(fsBetBuffer(PAGE_DOWN), Page(15, 20));
    EXPECT_EQ(CurrentLine, 15);

    EXPECT_EQ(fsBetBuffer(PAGE_UP), Page(10, 15));
    EXPECT_EQ(CurrentLine, 10);
    PageTop = 3;
    CurrentLine = 3;
    SavedCaret = 7;
    EXPECT_EQ(fsBetBuffer(PAGE_UP), Page(1, 6));
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(SavedCaret, 0);
}

TEST_F(SourceBufferTest, ManyPagesAtCurrentLineAndCodeStart) {
    OpenLines(20);
    CurrentLine = 8;
    SavedCaret = 4;
    EXPECT_EQ(fsBetBuffer(PAGE_AT_CURRENT), Page(8, 13));
    EXPECT_EQ(PageTop, 8);
    EXPECT_EQ(SavedCaret, 0);
    CurrentLine = 18; // near the end: the last full page
    EXPECT_EQ(fsBetBuffer(PAGE_AT_CURRENT), Page(15, 20));
    EXPECT_EQ(PageTop, 15);
    EXPECT_EQ(CurrentLine, 15);
    EXPECT_EQ(fsBetBuffer(PAGE_CODE_START), Page(1, 6)); // a module: code from line 1
    EXPECT_EQ(PageTop, 1);
}

// Line moves may go past the last full page, where PAGE_DOWN stops, until the last line stands
// alone. Nineteen steps reach it; the others must change nothing.
TEST_F(SourceBufferTest, LineDownStopsAtTheLastLine) {
    OpenLines(20);
    fsBetBuffer(PAGE_FIRST);
    std::string page;
    for (int k = 0; k < 40; ++k) {
        page = fsBetBuffer(PAGE_LINE_DOWN);
    }
    EXPECT_EQ(PageTop, 20);
    EXPECT_EQ(CurrentLine, 20);
    EXPECT_EQ(page, Page(20, 20));
}

TEST_F(SourceBufferTest, OutOfRangeCountersAndPageSizeAreTamed) {
    OpenLines(20);
    for (std::int32_t top : {-5, 0, 1000}) {
        SCOPED_TRACE(top);
        PageTop = top;
        CurrentLine = top;
        // Requests 0 and 8 lie outside the 1 to 7 used by the walk further down, and they too must
        // give a page with the top in range.
        for (std::int16_t request = 0; request <= 8; ++request) {
            const std::string page = fsBetBuffer(request);
            EXPECT_FALSE(page.empty()) << "request " << request;
            EXPECT_GE(PageTop, 1);
            EXPECT_LE(PageTop, 20);
            // The call has just brought the counters into range, so the bad values are put back
            // for the next request.
            PageTop = top;
            CurrentLine = top;
        }
    }
    LinesPerPage = 0; // a page of at least one line
    EXPECT_EQ(fsBetBuffer(PAGE_FIRST), Page(1, 2));
    EXPECT_EQ(fnLineEnd(-3), 0);
    EXPECT_EQ(fnLineEnd(0), 0);
    EXPECT_EQ(fnLineEnd(500), fnLineEnd(20));
}

TEST_F(SourceBufferTest, EveryPageStartsAtTheLineItNamesAndEndsAtALineEnd) {
    OpenLines(23, "\n", 4);
    const std::string file = Page(1, 23);
    // A fixed walk through every request, including the edges of the file.
    const std::int16_t walk[] = {1, 5, 5, 5, 5, 5, 5, 3, 3, 3, 2, 4, 4, 4, 4, 6, 7, 3, 2, 2, 5, 6};
    for (std::size_t step = 0; step < std::size(walk); ++step) {
        SCOPED_TRACE(step);
        const std::string page = fsBetBuffer(walk[step]);
        ASSERT_GE(PageTop, 1);
        ASSERT_LE(PageTop, TotalLines);
        const auto start = static_cast<std::size_t>(fnLineEnd(PageTop - 1));
        EXPECT_EQ(page, file.substr(start, page.size()));
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.back(), '\n');
        // Two more than LinesPerPage because of the longer page after a line down.
        EXPECT_LE(std::count(page.begin(), page.end(), '\n'), LinesPerPage + 2);
    }
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::int32_t lines;
    std::vector<std::int32_t> ends;
};

class SourceBufferLineEnds : public SourceBufferTest,
                             public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(SourceBufferLineEnds, CountsEveryLineAndItsEnd) {
    const LineEndCase& c = GetParam();
    Open(c.bytes, 10);
    EXPECT_EQ(TotalLines, c.lines);
    for (std::size_t k = 0; k < c.ends.size(); ++k) {
        EXPECT_EQ(fnLineEnd(static_cast<std::int32_t>(k + 1)), c.ends[k]) << "line " << k + 1;
    }
    EXPECT_EQ(fsBetBuffer(PAGE_FIRST), c.bytes); // the page is the file's own bytes
}

// The lambda turns the name field into part of the test name, which GoogleTest limits to letters,
// digits and underscores, without duplicates.
INSTANTIATE_TEST_SUITE_P(Kinds, SourceBufferLineEnds,
                         ::testing::Values(LineEndCase{"CrLf", "a\r\nbb\r\n", 2, {3, 7}},
                                           LineEndCase{"Lf", "a\nbb\n", 2, {2, 5}},
                                           LineEndCase{"LoneCr", "a\rbb\r", 2, {2, 5}},
                                           LineEndCase{"Mixed", "a\r\nb\nc\rd", 4, {3, 5, 7, 8}},
                                           LineEndCase{
                                               "LastLineWithoutEnd", "a\r\nlast", 2, {3, 7}},
                                           LineEndCase{"EmptyLines", "\r\n\n\r", 3, {2, 3, 4}},
                                           LineEndCase{"TrailingCr", "a\r", 1, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceBufferTest, CrLfCutByTheChunkBoundaryIsOneLineEnd) {
    // With one byte left in the chunk, CR becomes its last byte and LF the first of the next.
    // Treated apart, they would make an extra empty line and TotalLines would be 3.
    std::string first(SOURCE_CHUNK_SIZE - 1, 'x');
    Open(first + "\r\nnext\r\n");
    EXPECT_EQ(TotalLines, 2);
    EXPECT_EQ(fnLineEnd(1), SOURCE_CHUNK_SIZE + 1);
}

TEST_F(SourceBufferTest, ShowsProgressOnTheStatusLine) {
    OpenLines(3);
    ASSERT_FALSE(host_.StatusLines().empty());
    EXPECT_EQ(host_.StatusLines().back(), "Processing File: 3 Lines Processed, please wait ...");
}

TEST_F(SourceBufferTest, MissingFileIsAnEmptyBufferAndAStatus) {
    // A good file is loaded first, so that lines left over from it would show up below if the
    // failed call did not clear the buffer.
    OpenLines(4);
    Status = 0;
    EXPECT_FALSE(sbGetFile(dir_.File("missing.bas")));
    EXPECT_EQ(Status, STATUS_NOT_FOUND);
    // These globals are not reset by the fixture, so the expected failure is cleared here and does
    // not reach later tests.
    Status = 0;
    Reason = 0;
    EXPECT_EQ(TotalLines, 0);
    EXPECT_EQ(fsBetBuffer(PAGE_FIRST), "");
    EXPECT_EQ(fsBetBuffer(PAGE_DOWN), "");
}

// ---- start of code of form files ------------------------------------------------------

TEST_F(SourceBufferTest, FormDefinitionEndsBeforeTheFirstLineOfCode) {
    const std::string form =
        "VERSION 2.00\r\nBegin Form Form1\r\n   Begin CommandButton Command1\r\n"
        "   End\r\nEnd\r\nOption Explicit\r\n";
    Open(form);
    EXPECT_EQ(TotalLines, 6);
    EXPECT_EQ(CodeStart, 6);
    // Unlike PAGE_AT_CURRENT near the end, this request is not pulled back to fill a page: a
    // single line of code gives a page of one line.
    EXPECT_EQ(fsBetBuffer(PAGE_CODE_START), "Option Explicit\r\n");
    EXPECT_EQ(PageTop, 6);
    EXPECT_EQ(CurrentLine, 6);
}

TEST_F(SourceBufferTest, FormWhoseDefinitionIsTheWholeFile) {
    Open("VERSION 2.00\r\nBegin Form Form1\r\nEnd\r\n");
    EXPECT_EQ(CodeStart, 4);
    EXPECT_EQ(fsBetBuffer(PAGE_CODE_START), "End\r\n"); // no code: the last line
}

// A form whose definition is padded with property lines so that `cut` starts at byte
// offset `at` (0-based) of the file, followed by the code `rest`.
std::string FormWithLineAt(bool nested, std::size_t at, const std::string& cut,
                           const std::string& rest) {
    std::string text = "VERSION 4.00\r\nBegin VB.Form Form1\r\n";
    if (nested) {
        text += "   Begin VB.CommandButton C1\r\n";
    }
    const std::string property = "      Caption = \"Begin here\"\r\n"; // not a block line
    // Stops while more than 20 bytes are still free. The Tag line needs 16 besides its filler, so
    // the filler length below cannot drop under zero and wrap around. For this, at must lie well
    // beyond the opening lines.
    while (text.size() + property.size() + 20 < at) {
        text += property;
    }
    const std::string open = "      Tag = \"";
    const std::string close = "\"\r\n";
    // The number of x characters takes up exactly what is left, so that this line ends at offset
    // at and cut begins there.
    text += open + std::string(at - text.size() - open.size() - close.size(), 'x') + close;
    return text + cut + rest;
}

TEST_F(SourceBufferTest, FormDefinitionAcrossTheChunkBoundary) {
    struct Case {
        const char* name;
        bool nested;
        std::size_t before; // bytes of cut's first line left in the first chunk
        std::string cut;
        std::string rest;
        std::int32_t restLines;
    };
    // In InnerEndCut the first chunk ends with "   En" and the next begins with "d"; in
    // BeginLineCut the split falls between "Begi" and "n". With each line put together correctly,
    // the depth in the latter runs 2, 3, 2, 1, 0.
    const std::vector<Case> cases = {
        {"InnerEndCut", true, 5, "   End\r\nEnd\r\n", "Option Explicit\r\nSub A()\r\n", 2},
        {"OuterEndCut", false, 2, "End\r\n", "Option Explicit\r\n", 1},
        {"EndCutBeforeItsLineEnd", false, 3, "End\r\n", "Dim y\r\n", 1},
        // Were the cut "Begin " missed, the first "   End" would close the form.
        {"BeginLineCut", true, 7, "   Begin VB.Label L1\r\n   End\r\n   End\r\nEnd\r\n",
         "Dim x\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t at = static_cast<std::size_t>(SOURCE_CHUNK_SIZE) - c.before;
        const std::string text = FormWithLineAt(c.nested, at, c.cut, c.rest);
        // Checks the builder itself: were the padding off by a byte, the boundary would fall
        // elsewhere and the case would prove nothing.
        ASSERT_EQ(text.substr(at, c.cut.size()), c.cut);
        Open(text, 3);
        EXPECT_EQ(CodeStart, TotalLines - c.restLines + 1);
        EXPECT_EQ(fsBetBuffer(PAGE_CODE_START), c.rest);
    }
}

TEST_F(SourceBufferTest, CommentsAndLiteralsSayingBeginDoNotOpenBlocks) {
    Open("VERSION 2.00\r\nBegin Form Form1\r\n   Caption = \"Begin now\"\r\nEnd\r\n"
         "' Begin the code\r\nSub A()\r\nEnd Sub\r\n");
    EXPECT_EQ(CodeStart, 5);
}

// A depth of -1 means that no definition has begun, and 0 that the outermost block has just
// closed. The first Begin therefore goes from -1 to 1, not to 0.
struct SearchCase {
    const char* line;
    std::int16_t depthBefore;
    std::int16_t depthAfter;
    bool closes;
};

TEST(SourceBufferSearchForCode, TracksTheBlocksOfAFormDefinition) {
    // End counts when it stands alone on its line, with blanks allowed around it, so End Sub and
    // EndProperty leave the depth as it is. A lone End outside a definition must not lower it
    // below -1.
    const SearchCase cases[] = {
        {"Begin Form Form1", -1, 1, false},
        {"   Begin VB.CommandButton C1", 1, 2, false},
        {"\tEnd", 2, 1, false},
        {"End", 1, 0, true},
        {"End  ", 1, 0, true},
        {"End", -1, -1, false}, // an End statement of a module
        {"End Sub", 1, 1, false},
        {"EndProperty", 2, 2, false},
        {"BeginProperty Font", 2, 2, false},
        {"begin form Form1", -1, -1, false}, // the definition is written "Begin "
        {"Caption = \"Begin \"", 1, 1, false},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.line);
        // sbSearchForCode updates this variable in place and returns true on the line that brings
        // it to 0, so both the result and the new depth are compared.
        std::int16_t depth = c.depthBefore;
        EXPECT_EQ(sbSearchForCode(depth, c.line), c.closes);
        EXPECT_EQ(depth, c.depthAfter);
    }
}

} // namespace
} // namespace sprucer
