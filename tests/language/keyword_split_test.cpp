// Keywords found as a line is split: the splitter's look-up reads a word eight bytes at a
// time, past its end, so what follows a word on its line must never change what it is.
#include "language_fixture.h"

#include "language/input_file.h"
#include "language/tokenizer.h"

#include <string>
#include <vector>

namespace sprucer::testing {
namespace {

class KeyWordSplit : public LanguageTest {
protected:
    void TearDown() override {
        LoadShippedKeyWords();
        LanguageTest::TearDown();
    }
};

// The pKeyWord the splitter gives the first token of line.
std::int16_t FirstKeyWordOf(const std::string& line) {
    BabTables tables;
    BabInitFile(tables, "4");
    BabInputFile input;
    input.OpenText(line + "\r\n");
    EXPECT_TRUE(ReadRecordExtractTokens(input, tables))
        << line;
    const BabToken& first = tables.Tokens[static_cast<std::size_t>(tables.Records[1].FirstToken)];
    return first.IsKeyWord ? first.pKeyWord : 0;
}

TEST_F(KeyWordSplit, WhatFollowsAWordDoesNotChangeIt) {
    // Sizes round the steps of the comparison: 1, 2, 7, 8, 9, 16, 17 and more.
    const std::vector<std::string> keyWords = {
        "A",        "AB",        "AB$",       "ABCDEFG",           "ABCDEFGH",
        "ABCDEFGHI", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQRSTU", "X_Y"};
    std::string file;
    for (const std::string& k : keyWords) {
        file += k + ",*,-\r\n";
    }
    ASSERT_TRUE(LoadKeyWordText(dir_, file));

    std::vector<std::string> words;
    for (const std::string& k : keyWords) {
        std::string lower = k;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        words.push_back(k);
        words.push_back(lower);
        // One byte changed at each place, the last ones included.
        for (std::size_t i = 0; i < k.size(); ++i) {
            std::string other = k;
            other[i] = k[i] == 'Q' ? 'R' : 'Q';
            words.push_back(other);
        }
        words.push_back(k.substr(0, k.size() - 1));
    }
    // After the word: the line's end, a blank and more, a delimiter, the letters that would
    // make a longer keyword if they were read as part of it.
    const std::vector<std::string> after = {"", " = 1", "(1)", " IJKLMNOPQRSTU", ":", "'QRSTU"};
    for (const std::string& w : words) {
        if (w.empty()) {
            continue;
        }
        const std::int16_t expected = SearchForKeyWord(w);
        for (const std::string& a : after) {
            EXPECT_EQ(FirstKeyWordOf(w + a), expected) << "|" << w + a << "|";
            EXPECT_EQ(FirstKeyWordOf("  " + w + a), expected) << "|  " << w + a << "|";
        }
    }
    EXPECT_EQ(FirstKeyWordOf("abcdefgh = 1"), 5);
    EXPECT_EQ(FirstKeyWordOf("ABCDEFGHIJKLMNOPQRSTU"), 9);
    EXPECT_EQ(FirstKeyWordOf("ABCDEFGHIJKLMNOPQRSTV"), 0);
}

} // namespace
} // namespace sprucer::testing
