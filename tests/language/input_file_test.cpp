// Line input from bytes and from files: every kind of line end, no empty line added after
// a final line end, and refusals with the run-time error numbers callers report.
#include "language_fixture.h"

#include "language/input_file.h"

#include <sys/stat.h>

namespace sprucer::testing {
namespace {

std::vector<std::string> ReadAll(BabInputFile& input) {
    std::vector<std::string> lines;
    std::string line;
    while (!input.AtEnd()) {
        EXPECT_TRUE(input.ReadLine(line));
        lines.push_back(line);
    }
    return lines;
}

TEST(BabInputFile, LineEnds) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {std::string("a\0b\xff", 4), {std::string("a\0b\xff", 4)}},
        // Lines longer than the stretch searched for a line end at a time.
        {std::string(300, 'x') + "\r" + std::string(256, 'y') + "\n" + std::string(513, 'z'),
         {std::string(300, 'x'), std::string(256, 'y'), std::string(513, 'z')}},
        {std::string(255, 'x') + "\r\n" + std::string(257, 'y') + "\r",
         {std::string(255, 'x'), std::string(257, 'y')}},
    };
    for (const Case& c : cases) {
        BabInputFile input;
        input.OpenText(c.bytes);
        EXPECT_EQ(ReadAll(input), c.lines) << c.bytes;
        std::string line = "x";
        EXPECT_FALSE(input.ReadLine(line));
        EXPECT_EQ(input.ErrorNumber(), VBERR_INPUT_PAST_END);
    }
}

TEST(BabInputFile, VeryLongLineIsCutAndMarked) {
    BabInputFile input;
    input.OpenText(std::string(BabInputFile::LINE_KEEP_LIMIT + 10, 'a') + "\r\nb");
    std::string line;
    ASSERT_TRUE(input.ReadLine(line));
    EXPECT_TRUE(input.LastLineTruncated());
    EXPECT_EQ(line.size(), BabInputFile::LINE_KEEP_LIMIT);
    ASSERT_TRUE(input.ReadLine(line));
    EXPECT_FALSE(input.LastLineTruncated());
    EXPECT_EQ(line, "b");
}

TEST(BabInputFile, FileAcrossBufferBoundaries) {
    TempDir dir;
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; bytes.size() < 3 * BabInputFile::READ_CHUNK; ++i) {
        expected.push_back("line " + std::to_string(i));
        bytes += expected.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    BabInputFile input;
    ASSERT_TRUE(input.Open(dir.Write("big.bas", bytes)));
    EXPECT_EQ(ReadAll(input), expected);
}

TEST(BabInputFile, LineEndSplitByARead) {
    // The CR of a CR LF is the last byte of one read and its LF the first of the next; a
    // line may also end exactly at the end of a read.
    const std::size_t chunk = BabInputFile::READ_CHUNK;
    const std::string first(chunk - 1, 'a');
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {first + "\r\nb", {first, "b"}},
        {first + "\r\r\nb", {first, "", "b"}},
        {first + "b\r\nc", {first + "b", "c"}},
        {first + "\n", {first}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        BabInputFile input;
        ASSERT_TRUE(input.Open(dir.Write("split.bas", c.bytes)));
        EXPECT_EQ(ReadAll(input), c.lines) << c.bytes.substr(chunk - 2);
    }
}

TEST(BabInputFile, RefusalsCarryTheirErrorNumbers) {
    TempDir dir;
    BabInputFile input;
    EXPECT_FALSE(input.Open(dir.File("missing.bas")));
    EXPECT_EQ(input.ErrorNumber(), VBERR_FILE_NOT_FOUND);
    EXPECT_FALSE(input.Open(dir.File("no/such/dir.bas")));
    EXPECT_EQ(input.ErrorNumber(), VBERR_PATH_NOT_FOUND);
    EXPECT_FALSE(input.Open(dir.Path()));
    EXPECT_EQ(input.ErrorNumber(), VBERR_PATH_FILE_ACCESS);
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(input.Open(fifo));
    EXPECT_EQ(input.ErrorNumber(), VBERR_DEVICE_UNAVAILABLE);
    EXPECT_TRUE(input.AtEnd());
}

// Reading into the text store gives what ReadLine gives, line by line, truncation and the
// final refusal included, each copy followed by a NUL.
TEST(BabInputFile, ReadingIntoTheStoreMatchesReadLine) {
    const std::size_t chunk = BabInputFile::READ_CHUNK;
    const std::vector<std::string> inputs = {
        "",
        "a\nb\rc\r\nd",
        "a\r\r\nb\n\r",
        std::string("a\0b\xff", 4),
        std::string(chunk - 1, 'a') + "\r\nb",
        std::string(chunk - 1, 'a') + "b\r\nc\r",
        std::string(BabInputFile::LINE_KEEP_LIMIT, 'a') + "\nb",
        std::string(BabInputFile::LINE_KEEP_LIMIT + 10, 'a') + "\r\nb",
        std::string(3 * chunk, 'x'),
        // Lines of every short length with every line end, past the ends of reads and of
        // the store's blocks, and line ends at every place in a run of sixteen bytes.
        [chunk] {
            static const char* const kEnds[] = {"\r\n", "\n", "\r"};
            std::string text;
            for (std::size_t i = 0; text.size() < 3 * chunk; ++i) {
                text += std::string(i % 71, static_cast<char>('a' + i % 26)) + kEnds[i % 3];
            }
            return text;
        }(),
    };
    TempDir dir;
    for (const std::string& bytes : inputs) {
        const std::string path = dir.Write("same.bas", bytes);
        BabInputFile byString;
        BabInputFile byStore;
        ASSERT_TRUE(byString.Open(path));
        ASSERT_TRUE(byStore.Open(path));
        BabTextStore store;
        std::vector<std::pair<std::string_view, std::string>> keptLines;
        for (int n = 0;; ++n) {
            std::string line;
            std::string_view kept = "x";
            const bool ok = byString.ReadLine(line);
            EXPECT_EQ(byStore.ReadLine(store, kept), ok) << n;
            EXPECT_EQ(byStore.ErrorNumber(), byString.ErrorNumber()) << n;
            if (!ok) {
                EXPECT_TRUE(kept.empty());
                break;
            }
            EXPECT_EQ(kept, line) << n;
            EXPECT_EQ(kept.data()[kept.size()], '\0') << n;
            EXPECT_EQ(byStore.LastLineTruncated(), byString.LastLineTruncated()) << n;
            EXPECT_EQ(byStore.AtEnd(), byString.AtEnd()) << n;
            keptLines.emplace_back(kept, line);
        }
        // What later lines wrote to the store left the earlier ones as they were.
        for (const auto& [kept, line] : keptLines) {
            EXPECT_EQ(kept, line);
        }
    }
}

class ParseFile : public LanguageTest {};

TEST_F(ParseFile, ReadsAFileFromDisk) {
    const std::string path =
        dir_.Write("m.bas", "Sub A ()\r\n  If x Then\r\n    y = 1\r\n  End If\r\nEnd Sub");
    BabTables tables;
    BabInitFile(tables, "4");
    BabInputFile input;
    ASSERT_TRUE(input.Open(path));
    while (!input.AtEnd()) {
        BabParseRecord(input, tables);
    }
    EXPECT_EQ(tables.nRecords, 6);
    EXPECT_EQ(Levels(tables), (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(RecordText(tables, 5), "End Sub");
}

} // namespace
} // namespace sprucer::testing
