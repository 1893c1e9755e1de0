// The keyword file: its format and checks, the dialect tables and look-ups, and the shipped
// BASICLAN.KEY with the settings the indentation relies on.
#include "language_fixture.h"

#include "support/status.h"

#include <algorithm>
#include <random>

namespace sprucer::testing {
namespace {

// Tests here replace the keyword tables, which the whole test program shares, so TearDown puts the
// shipped ones back before the next test runs.
class KeyWordFile : public LanguageTest {
protected:
    void TearDown() override {
        LoadShippedKeyWords();
        LanguageTest::TearDown();
    }

    // Loads text and returns the text of the one message box shown ("" when none).
    std::string LoadExpectingFailure(const std::string& text) {
        // A failed load still counts as initialized, but with no entries. A further load therefore
        // needs BabEnd first, which LoadKeyWordText calls; that is why this helper can be used in
        // a loop.
        EXPECT_FALSE(LoadKeyWordText(dir_, text)) << text;
        EXPECT_TRUE(BabIsInitialized());
        EXPECT_EQ(BabFileKeyWordCount(), 0);
        // Boxes pile up over several loads in one test, so the newest one is taken.
        return host_.MessageBoxes().empty() ? std::string() : host_.MessageBoxes().back().text;
    }
};

// DIM sorts before LET, so the second entry breaks the ascending order the loader demands.
TEST_F(KeyWordFile, EntriesOutOfOrderAreRejected) {
    const std::string text = LoadExpectingFailure("LET,*,V\r\nDIM,34,V\r\n");
    EXPECT_EQ(Status, STATUS_BAD_DATA);
    EXPECT_EQ(Reason, 2);
    EXPECT_NE(text.find("Invalid File sequence"), std::string::npos);
    EXPECT_NE(text.find("Record= 2 KeyWord=|DIM|"), std::string::npos);
    // A find result of 0 means the text begins with the caller's name and the path.
    EXPECT_EQ(text.find("BabInit\r\n" + dir_.File("BASICLAN.KEY")), 0U);
    EXPECT_EQ(host_.MessageBoxes().back().icon, MsgIcon::Stop);
}

// Case is folded before the order is checked, so dim equals DIM, and an equal neighbour is
// rejected just like a smaller one: the order is strictly ascending.
TEST_F(KeyWordFile, DuplicatesAreOutOfOrder) {
    LoadExpectingFailure("DIM,*,V\r\ndim,*,V\r\n");
    EXPECT_EQ(Reason, 2);
}

// An entry with one fault, and the part of the message that must name it.
struct BadFlags {
    std::string entry;
    std::string kind;
};

// The third field is read by position: class, indent, outdent, class override, keep leading
// comments, scan for verb. A '-' fills the places before the one tested, so in "V--X" only the
// fourth is wrong.
TEST_F(KeyWordFile, EachFlagPositionIsChecked) {
    const std::vector<BadFlags> cases = {
        {"IF,*,Q", "Invalid Class-code"},
        {"IF,*,VX", "Invalid Indent-flag"},
        {"IF,*,V-X", "Invalid Outdent-flag"},
        {"IF,*,V--X", "Invalid ClassOverride-flag"},
        {"IF,*,V---X", "Invalid KeepLeadingComments-flag"},
        {"IF,*,V----X", "Invalid ScanForVerb-flag"},
        {"IF,,V", "Invalid Dialect"},
    };
    for (const BadFlags& c : cases) {
        // DO sorts before IF, so the valid first entry cannot cause an order error that would hide
        // the flag error.
        const std::string text = LoadExpectingFailure("DO,*,V\r\n" + c.entry + "\r\n");
        EXPECT_NE(text.find(c.kind), std::string::npos) << c.entry << ": " << text;
        EXPECT_EQ(Reason, 2) << c.entry;
        EXPECT_EQ(Status, STATUS_BAD_DATA);
    }
}

// Places left out count as off, so "v" gives class V and no flags, and 'N' is off as well.
// "V-Y---Q" sets only outdent, since Q is in the seventh place. An empty third field gives class
// '-'.
TEST_F(KeyWordFile, FlagsAreReadInAnyCaseAndPadded) {
    ASSERT_TRUE(LoadKeyWordText(dir_, "do,*,v\r\nIF,*,VYN\r\nLOOP,*,V-Y---Q\r\nX,*,\r\n"));
    ASSERT_EQ(BabFileKeyWordCount(), 4);
    // Entries are counted from 1, so the first one, DO, is at index 1.
    const BabKeyWord& d = BabFileKeyWords()[1];
    EXPECT_EQ(d.KeyWord, "DO");
    EXPECT_EQ(d.Class, 'V');
    EXPECT_FALSE(d.Indent || d.Outdent || d.ClassOverride || d.KeepLeadingComments ||
                 d.ScanForVerb);
    EXPECT_TRUE(BabFileKeyWords()[2].Indent);
    EXPECT_FALSE(BabFileKeyWords()[2].Outdent);
    EXPECT_TRUE(BabFileKeyWords()[3].Outdent); // characters after the sixth are ignored
    EXPECT_EQ(BabFileKeyWords()[4].Class, '-');
}

// LF, CR and CR LF each end an entry, and the blank line at the end adds none. Blanks round a
// field are dropped while those inside quotes stay, so "A B" keeps its blank and "  34 " becomes
// "34".
TEST_F(KeyWordFile, QuotedFieldsBlanksAndLineEnds) {
    ASSERT_TRUE(LoadKeyWordText(dir_, "\"A B\" , \"*\" , \"V\"\nDO,*,VY\rIF,  34 ,V\r\n\r\n"));
    ASSERT_EQ(BabFileKeyWordCount(), 3);
    EXPECT_EQ(BabFileKeyWords()[1].KeyWord, "A B");
    EXPECT_EQ(BabFileKeyWords()[3].Dialect, "34");
}

// IF has no third field at all, so the reader runs into the end of the file and reports an I/O
// error, not bad data. An entry such as "X,*," does load, because its last comma makes the field
// present though empty.
TEST_F(KeyWordFile, AnEntryCutShortIsAReadError) {
    LoadExpectingFailure("DO,*,V\r\nIF,*");
    EXPECT_EQ(Status, STATUS_KEYFILE_IO);
    ASSERT_FALSE(host_.MessageBoxes().empty());
    const MessageBoxCall& box = host_.MessageBoxes().back();
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.text.find("BabInit -- I/O Error\r\n\r\nThe following error occurred processing "),
              0U);
    EXPECT_NE(box.text.find("Input past end of file"), std::string::npos);
}

TEST_F(KeyWordFile, MissingFileIsReported) {
    // SetUp has already loaded a table, and BabInit would only set a status if BabEnd did not come
    // first.
    BabEnd();
    const std::string path = dir_.File("none/BASICLAN.KEY");
    // BabInit is called directly because LoadKeyWordText would create the file and swallow the
    // exception.
    EXPECT_THROW(BabInit(path), RuntimeError);
    EXPECT_EQ(Status, STATUS_KEYFILE_MISSING);
    ASSERT_EQ(host_.MessageBoxes().size(), 1U);
    EXPECT_EQ(host_.MessageBoxes()[0].text, "BabInit\r\n\r\nFile not found:\r\n" + path);
    EXPECT_EQ(host_.MessageBoxes()[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(BabIsInitialized());
    // Building a dialect after the failed load must work and give an empty table, so that look-ups
    // answer "no keyword" and do not fail.
    BuildKeyWordsForDialect("3");
    EXPECT_EQ(BabKeyWordCount(), 0);
    EXPECT_FALSE(BabIsKeyWord("IF"));
}

// A file without entries is a successful load, unlike a missing one. Index 0 stands for "not
// found", for LET too.
TEST_F(KeyWordFile, EmptyFileGivesEmptyTables) {
    ASSERT_TRUE(LoadKeyWordText(dir_, ""));
    EXPECT_EQ(BabFileKeyWordCount(), 0);
    EXPECT_EQ(BabKeyWordCount(), 0);
    EXPECT_EQ(BabLetIndex(), 0);
    EXPECT_FALSE(BabIsKeyWord("LET"));
}

// "*" puts an entry in both dialects, so each table has two: IF and PROPERTY in 4, IF and LET in
// 3. An index holds only for the table built last: LET goes from 0 to 2 on the rebuild, so code
// that keeps one must look it up again.
TEST_F(KeyWordFile, DialectTablesSelectTheirEntries) {
    ASSERT_TRUE(LoadKeyWordText(dir_, "IF,*,VY\r\nLET,3,V\r\nPROPERTY,4,V\r\n"));
    EXPECT_EQ(BabCurrentDialect(), "4");
    EXPECT_EQ(BabKeyWordCount(), 2);
    EXPECT_NE(SearchForKeyWord("property"), 0);
    EXPECT_EQ(BabLetIndex(), 0);
    BuildKeyWordsForDialect("3");
    EXPECT_EQ(BabCurrentDialect(), "3");
    EXPECT_EQ(BabKeyWordCount(), 2);
    EXPECT_EQ(SearchForKeyWord("Property"), 0);
    EXPECT_EQ(SearchForKeyWord("iF"), 1);
    EXPECT_EQ(BabLetIndex(), 2);
}

// The look-up folds the case of letters only: a byte that differs from a keyword's
// non-letter in the case bit alone ('[' and '{', '@' and '`', '1' and 0x11) is no match.
TEST_F(KeyWordFile, LookUpFoldsTheCaseOfLettersOnly) {
    // Must stay in ascending byte order, or the load fails: '$' and '@' come before 'A', and '['
    // after 'X'. The lengths 7, 8, 9, 17 and 21 lie round multiples of eight.
    const std::vector<std::string> keyWords = {
        "$X",        "@",         "A",
        "A1",        "AB$",       "ABCDEFG",
        "ABCDEFGH",  "ABCDEFGHI", "ABCDEFGHIJKLMNOPQ",
        "ABCDEFGHIJKLMNOPQRSTU", "X_Y", "[Z]"};
    std::string file;
    for (const std::string& k : keyWords) {
        file += k + ",*,-\r\n";
    }
    ASSERT_TRUE(LoadKeyWordText(dir_, file));
    // Every entry is for all dialects, so the dialect table equals the file and keyWords[i] has
    // index i + 1.
    ASSERT_EQ(BabKeyWordCount(), static_cast<std::int16_t>(keyWords.size()));

    auto upper = [](std::string w) {
        for (char& c : w) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return w;
    };
    // A plain linear search that folds only a to z serves as the model for the real look-up. It
    // also gives the right answer when a changed word is still a keyword, as "a1" is for "A1".
    auto expected = [&](const std::string& word) -> std::int16_t {
        for (std::size_t i = 0; i < keyWords.size(); ++i) {
            if (upper(word) == keyWords[i]) {
                return static_cast<std::int16_t>(i + 1);
            }
        }
        return 0;
    };
    std::vector<std::string> words;
    for (const std::string& k : keyWords) {
        std::string lower = k;
        std::string mixed = k;
        for (std::size_t i = 0; i < k.size(); ++i) {
            if (k[i] >= 'A' && k[i] <= 'Z') {
                lower[i] = static_cast<char>(k[i] - 'A' + 'a');
                // Lowers the letters at even places only, so "ABCDEFG" becomes "aBcDeFg" and one
                // word holds both cases.
                if (i % 2 == 0) {
                    mixed[i] = lower[i];
                }
            }
        }
        words.push_back(k);
        words.push_back(lower);
        words.push_back(mixed);
        // Each byte in turn with its case bit flipped, and changed to another letter.
        for (std::size_t i = 0; i < k.size(); ++i) {
            std::string flipped = k;
            // For a letter this only swaps the case and must still match. For other bytes it gives
            // a different character, such as '_' (0x5F) to 0x7F, and must not.
            flipped[i] = static_cast<char>(k[i] ^ 0x20);
            words.push_back(flipped);
            std::string other = k;
            // Q itself turns into R, so the byte differs in every case.
            other[i] = k[i] == 'Q' ? 'R' : 'Q';
            words.push_back(other);
        }
        words.push_back(k + "A");
        // Taking the first byte off a one-letter keyword leaves the empty word, which must not be
        // found either.
        words.push_back(k.substr(1));
    }
    words.push_back("");
    // Longer than the longest keyword, which has 21 letters.
    words.push_back(std::string(30, 'A'));
    for (const std::string& w : words) {
        EXPECT_EQ(SearchForKeyWord(w), expected(w)) << "|" << w << "|";
    }
    // Fixed answers that do not go through expected(), so that a mistake in the model cannot hide
    // one in the look-up. The 21-letter word is the tenth in the list.
    EXPECT_EQ(SearchForKeyWord("abcdefghijklmnopqrstu"), 10);
    EXPECT_EQ(SearchForKeyWord("x_y"), 11);
    EXPECT_EQ(SearchForKeyWord("X\x7fY"), 0);
    EXPECT_EQ(SearchForKeyWord("{Z]"), 0);
    EXPECT_EQ(SearchForKeyWord("`"), 0);
    EXPECT_EQ(SearchForKeyWord("a\x11"), 0);
}

// Many keywords fill the look-up's slots in long runs: every keyword is still found under
// its own index, and words next to them are not.
TEST_F(KeyWordFile, LargeTablesFindEveryKeyWord) {
    for (const int count : {1, 3, 5000}) {
        std::string file;
        // Zeros pad the number to five digits so that text order is number order; without them K10
        // would sort before K2 and the load would be refused. name(42) is K00042 and has index 43.
        // A number of six digits would make the pad length wrap round.
        auto name = [](int i) {
            std::string digits = std::to_string(i);
            return "K" + std::string(5 - digits.size(), '0') + digits;
        };
        for (int i = 0; i < count; ++i) {
            file += name(i) + ",*,-\r\n";
        }
        ASSERT_TRUE(LoadKeyWordText(dir_, file));
        ASSERT_EQ(BabKeyWordCount(), count);
        for (int i = 0; i < count; ++i) {
            std::string lower = name(i);
            lower[0] = 'k';
            EXPECT_EQ(SearchForKeyWord(name(i)), i + 1) << name(i);
            EXPECT_EQ(SearchForKeyWord(lower), i + 1) << lower;
        }
        // The next fifty names are shaped like the loaded ones and differ only in their digits:
        // after 5000 keywords they are K05000 to K05049.
        for (int i = count; i < count + 50; ++i) {
            EXPECT_EQ(SearchForKeyWord(name(i)), 0) << name(i);
        }
        EXPECT_EQ(SearchForKeyWord("K0000X"), 0);
    }
}

// Small tables, many of them: runs of taken slots that start at the last first slot.
TEST_F(KeyWordFile, SmallTablesFindEveryKeyWord) {
    // The fixed seed gives the same tables on every run with a given standard library, so a
    // failure can be repeated.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pick(0, 25);
    auto letter = [&] { return static_cast<char>('A' + pick(rng)); };
    for (int table = 0; table < 400; ++table) {
        std::vector<std::string> names;
        while (names.size() < 4) {
            std::string n;
            // The length goes from two to five letters with the table number: table 7 has 2 + 7 %
            // 4 = 5.
            for (int i = 0; i < 2 + table % 4; ++i) {
                n += letter();
            }
            // A name drawn twice is drawn again, since the loader refuses duplicates.
            if (std::find(names.begin(), names.end(), n) == names.end()) {
                names.push_back(n);
            }
        }
        // The loader needs ascending entries, and sorting also makes i + 1 the index to expect.
        std::sort(names.begin(), names.end());
        std::string file;
        for (const std::string& n : names) {
            file += n + ",*,-\r\n";
        }
        ASSERT_TRUE(LoadKeyWordText(dir_, file));
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(SearchForKeyWord(names[i]), static_cast<std::int16_t>(i + 1)) << names[i];
        }
        // The names hold letters only, so one with a digit added cannot be another keyword of the
        // table.
        EXPECT_EQ(SearchForKeyWord(names[0] + "1"), 0);
    }
}

// "34" and "*" may stand in an entry's dialect field but are no dialect to build a table for. The
// argument has to be refused before the current dialect is changed.
TEST_F(KeyWordFile, InvalidDialectKeepsThePreviousOne) {
    BuildKeyWordsForDialect("3");
    for (const char* bad : {"?", "", "34", "*", "5"}) {
        // Cleared in each pass, or the values left by the pass before would satisfy the checks
        // below.
        Status = STATUS_OK;
        Reason = 0;
        EXPECT_THROW(BuildKeyWordsForDialect(bad), RuntimeError) << bad;
        EXPECT_EQ(Status, STATUS_INVALID_ARGUMENT);
        EXPECT_EQ(Reason, 1);
        EXPECT_EQ(BabCurrentDialect(), "3");
    }
}

// The path names a file this test never writes. A load would raise and show a box for it, so the
// unchanged count and the empty box list show that no load was tried.
TEST_F(KeyWordFile, SecondInitOnlySetsTheStatus) {
    const std::int16_t count = BabFileKeyWordCount();
    BabInit(dir_.File("whatever.key"));
    EXPECT_EQ(Status, STATUS_ALREADY_INITIALIZED);
    EXPECT_EQ(BabFileKeyWordCount(), count);
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// Works on the tables that SetUp loads anew for each test, so changing the dialect here needs no
// undoing.
class ShippedKeyWords : public LanguageTest {};

TEST_F(ShippedKeyWords, LoadSortedAndComplete) {
    ASSERT_GT(BabFileKeyWordCount(), 400);
    const std::vector<BabKeyWord>& table = BabFileKeyWords();
    // Starts at 2 because each entry is compared with the one before it and the first is at 1. The
    // strict comparison rules out duplicates too.
    for (std::int16_t i = 2; i <= BabFileKeyWordCount(); ++i) {
        EXPECT_LT(table[static_cast<std::size_t>(i - 1)].KeyWord,
                  table[static_cast<std::size_t>(i)].KeyWord);
    }
    for (const char* word :
         {"ABS",  "AND",     "AS",      "BYVAL",  "CALL",     "CINT",    "DOEVENTS",
          "EOF",  "FORMAT$", "GOSUB",   "INSTR",  "LBOUND",   "LEFT$",   "MID$",
          "MOD",  "MSGBOX",  "NOTHING", "OPEN",   "PRESERVE", "REDIM",   "SHELL",
          "STEP", "THEN",    "TRUE",    "TYPEOF", "UBOUND",   "VARIANT", "XOR"}) {
        EXPECT_NE(SearchForKeyWord(word), 0) << word;
    }
}

// One keyword's expected entry. The dialect is the text in the file, where "*" means both; the
// underscore in override_ keeps it apart from the C++ word.
struct KwSettings {
    const char* word;
    const char* dialect;
    char cls;
    bool indent;
    bool outdent;
    bool override_;
    bool keepComments;
};

// Openers indent and closers outdent. ELSE, ELSEIF and CASE do both: they step back to the level
// of their opener and indent what follows. SUB, FUNCTION and PROPERTY do neither, so procedure
// bodies stay at level 0.
TEST_F(ShippedKeyWords, SettingsOfTheBlockWords) {
    const std::vector<KwSettings> expected = {
        {"IF", "*", 'V', true, false, false, false},
        {"DO", "*", 'V', true, false, false, false},
        {"FOR", "*", 'V', true, false, false, false},
        {"SELECT", "*", 'V', true, false, false, false},
        {"WHILE", "*", 'V', true, false, false, false},
        {"WITH", "4", 'V', true, false, false, false},
        {"TYPE", "*", 'V', true, false, false, false},
        {"ENUM", "4", 'V', true, false, false, false},
        {"BEGIN", "*", 'V', true, false, false, false},
        {"BEGINPROPERTY", "4", 'V', true, false, false, false},
        {"LOOP", "*", 'V', false, true, false, false},
        {"NEXT", "*", 'V', false, true, false, false},
        {"WEND", "*", 'V', false, true, false, false},
        {"END", "*", 'V', false, true, false, false},
        {"ENDPROPERTY", "4", 'V', false, true, false, false},
        {"ELSE", "*", 'V', true, true, false, false},
        {"ELSEIF", "*", 'V', true, true, false, false},
        {"CASE", "*", 'V', true, true, false, false},
        {"SUB", "*", 'V', false, false, false, true},
        {"FUNCTION", "*", 'V', false, false, false, true},
        {"PROPERTY", "4", 'V', false, false, false, true},
        {"GLOBAL", "*", 'V', false, false, true, false},
        {"STATIC", "*", 'V', false, false, true, false},
        {"PUBLIC", "4", 'V', false, false, true, false},
        {"PRIVATE", "4", 'V', false, false, true, false},
        {"FRIEND", "4", 'V', false, false, true, false},
        {"DECLARE", "*", 'V', false, false, false, false},
        {"EXIT", "*", 'V', false, false, false, false},
        {"CONST", "*", 'V', false, false, false, false},
        {"LET", "*", 'V', false, false, false, false},
        {"VERSION", "*", 'V', false, false, false, false},
        {"ATTRIBUTE", "4", 'V', false, false, false, false},
        {"OPTIONAL", "4", 'X', false, false, false, false},
        {"PARAMARRAY", "4", 'X', false, false, false, false},
        {"IMPLEMENTS", "4", 'V', false, false, false, false},
        {"EVENT", "4", 'V', false, false, false, false},
        {"RAISEEVENT", "4", 'V', false, false, false, false},
        {"WITHEVENTS", "4", 'X', false, false, false, false},
        {"ADDRESSOF", "4", 'O', false, false, false, false},
    };
    BuildKeyWordsForDialect("4");
    for (const KwSettings& e : expected) {
        const BabKeyWord& kw = BabKeyWordAt(SearchForKeyWord(e.word));
        // Fatal, so that a word that was not found is not judged by the settings of some other
        // entry.
        ASSERT_EQ(kw.KeyWord, e.word);
        EXPECT_EQ(kw.Dialect, e.dialect) << e.word;
        EXPECT_EQ(kw.Class, e.cls) << e.word;
        EXPECT_EQ(kw.Indent, e.indent) << e.word;
        EXPECT_EQ(kw.Outdent, e.outdent) << e.word;
        EXPECT_EQ(kw.ClassOverride, e.override_) << e.word;
        EXPECT_EQ(kw.KeepLeadingComments, e.keepComments) << e.word;
    }
    BuildKeyWordsForDialect("3");
    for (const KwSettings& e : expected) {
        // No row is for dialect 3 alone, so "*" decides: IF must be found here and WITH must not.
        // The std::string makes this compare text, not pointers.
        EXPECT_EQ(SearchForKeyWord(e.word) != 0, std::string(e.dialect) == "*") << e.word;
    }
}

// A module as people write it, and the level of each of its lines.
TEST_F(ShippedKeyWords, LevelsOfARepresentativeModule) {
    // Levels come from the keywords, not from the blanks in the text. Select Case at 2 raises the
    // level to 3, each Case steps back to 2, and its lines are at 3. The Do and Loop on one line
    // cancel out, and an If with its statement after Then opens nothing. Private Type opens a
    // block although PRIVATE itself does not indent, while the Type in End Type opens none.
    const std::vector<std::pair<int, std::string>> module = {
        {0, "Attribute VB_Name = \"Orders\""},
        {0, "Option Explicit"},
        {0, "Private Type OrderLine"},
        {1, "    Item As String"},
        {1, "    Qty As Integer"},
        {0, "End Type"},
        {0, "Public Enum Status"},
        {1, "    stOpen = 1"},
        {0, "End Enum"},
        {0, "Private Declare Function GetTickCount Lib \"kernel32\" () As Long"},
        {0, "Private mLines() As OrderLine"},
        {0, "' Adds the quantities of all lines."},
        {0, "Public Function Total(ByVal n As Integer, Optional f As Variant) As Long"},
        {0, "Dim i As Integer, t As Long"},
        {0, "On Error GoTo Failed"},
        {0, "For i = 1 To n"},
        {1, "If mLines(i).Qty > 0 Then"},
        {2, "t = t + mLines(i).Qty"},
        {1, "ElseIf mLines(i).Qty < 0 Then"},
        {2, "Exit Function"},
        {1, "Else"},
        {2, "Select Case mLines(i).Item"},
        {2, "Case \"A\", \"B\""},
        {3, "t = t + 1"},
        {2, "Case Else"},
        {3, "Do While t > 100: t = t - 100: Loop"},
        {2, "End Select"},
        {1, "End If"},
        {0, "Next i"},
        {0, "With Me"},
        {1, ".Caption = CStr(t)"},
        {0, "End With"},
        {0, "Total = t"},
        {0, "Exit Function"},
        {0, "Failed:"},
        {0, "MsgBox Err.Description, vbExclamation, _"},
        {0, "    \"Orders\""},
        {0, "Resume Next"},
        {0, "End Function"},
        {0, "Private Sub Class_Initialize()"},
        {0, "    If GetTickCount() = 0 Then Exit Sub"},
        {0, "    ReDim mLines(1 To 10)"},
        {0, "End Sub"},
        {0, "Public Property Get Count() As Long"},
        {0, "    Count = UBound(mLines)"},
        {0, "End Property"},
    };
    std::vector<std::string> lines;
    std::vector<int> levels;
    for (const auto& [level, line] : module) {
        lines.push_back(line);
        levels.push_back(level);
    }
    BabTables tables;
    ParseText(Lines(lines), "4", tables);
    const std::vector<int> got = Levels(tables);
    // Fatal, since the loop indexes levels and lines by the positions of got.
    ASSERT_EQ(got.size(), levels.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Compared line by line, so that a failure names the line and shows its text.
        EXPECT_EQ(got[i], levels[i]) << "line " << i + 1 << ": " << lines[i];
    }
}

} // namespace
} // namespace sprucer::testing
