/*
 * Checks INI reading and writing by putting a small file in a temporary directory, making a call,
 * and comparing the value or the whole file byte for byte. The Ifb calls need IfbInit first, throw
 * RuntimeError on failure and leave the cause in the shared Status and Reason, which the fixture
 * clears before each of its tests. The Ini calls are tested without the fixture: they take the
 * path first, and their writers return false instead of throwing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/scoped_env.h"
#include "common/temp_dir.h"
#include "support/ini_file.h"
#include "support/profile.h"
#include "support/status.h"

namespace sprucer {
namespace {

using testing::TempDir;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        IfbInit();
        // Cleared after IfbInit, not before, because a repeated IfbInit in the same process sets
        // Status itself.
        Status = 0;
        Reason = 0;
        // Only the path is built here. Each test starts with no file, so the missing-file case
        // needs no preparation.
        ini_ = dir_.File("SPRUC.INI");
    }
    std::string Get(const std::string& app, const std::string& key,
                    const std::string& def = "<none>") {
        // The old content proves that the getter overwrites its output even when the result is an
        // empty default.
        std::string value = "stale";
        IfbGetStringPrivate(app, key, def, value, ini_);
        return value;
    }

    TempDir dir_;
    std::string ini_;
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(Get("Program", "User"), "<none>");
    dir_.Write("SPRUC.INI", "[Program]\r\nUser=Ann\r\n");
    EXPECT_EQ(Get("View", "User"), "<none>");
    EXPECT_EQ(Get("Program", "Company"), "<none>");
    EXPECT_EQ(Get("Program", "Company", ""), "");
}

// Blanks around section names, keys and values are dropped, but the blank inside "Ann Lee" stays.
TEST_F(ProfileTest, SectionsAndKeysMatchInAnyCase) {
    dir_.Write("SPRUC.INI", "; settings\r\n[ Program ]\r\n  User =  Ann Lee  \r\n");
    EXPECT_EQ(Get("PROGRAM", "user"), "Ann Lee");
    EXPECT_EQ(Get("program", "USER"), "Ann Lee");
}

// LF, CR alone and CRLF each end a line here, even mixed in one file. Lookup stays in the first
// section that matches: the later [a] is the same name as [A], so its k=3 is hidden and its j=4 is
// not found at all.
TEST_F(ProfileTest, ReadsAnyLineEndAndTheFirstSectionOfAName) {
    dir_.Write("SPRUC.INI", "[A]\nk=1\r[B]\r\nk=2\n[a]\nk=3\nj=4\n");
    EXPECT_EQ(Get("a", "k"), "1");
    EXPECT_EQ(Get("B", "k"), "2");
    EXPECT_EQ(Get("A", "j"), "<none>");
}

// The cut applies to the default as well as to a stored value, so a caller gets at most 499
// characters whichever source is used.
TEST_F(ProfileTest, LongValuesAreCutAt499Characters) {
    const std::string longValue(600, 'x');
    IfbWriteStringPrivate("S", "K", longValue, ini_);
    EXPECT_EQ(Get("S", "K"), std::string(499, 'x'));
    EXPECT_EQ(Get("S", "Missing", longValue), std::string(499, 'x'));
}

TEST_F(ProfileTest, WriteCreatesFileSectionAndKey) {
    IfbWriteStringPrivate("Program", "User", "  Ann  ", ini_);
    // The value is trimmed before it is stored, so the outer blanks never reach the file.
    EXPECT_EQ(TempDir::Read(ini_), "[Program]\r\nUser=Ann\r\n");
    IfbWriteStringPrivate("View", "Toolbar", "Yes", ini_);
    // Program is no longer the last section at this point. Company must join its existing lines,
    // ahead of the blank line that the writer put before [View].
    IfbWriteStringPrivate("Program", "Company", "Acme", ini_);
    EXPECT_EQ(TempDir::Read(ini_),
              "[Program]\r\nUser=Ann\r\nCompany=Acme\r\n\r\n[View]\r\nToolbar=Yes\r\n");
}

// Other lines keep their text and order, including comments and lines that are not key=value, but
// the LF ends become CRLF. A replaced key takes the caller's spelling, so Company turns into
// COMPANY, while the section header stays [Program] although the call says "program".
TEST_F(ProfileTest, WriteKeepsEveryOtherLine) {
    dir_.Write("SPRUC.INI", "; Sprucer settings\n[Program]\nUser=Ann\n; the firm\nCompany=Acme\n\n"
                            "[Other]\nodd line without equals\nx = 1\n");
    IfbWriteStringPrivate("program", "COMPANY", "Beta", ini_);
    IfbWriteStringPrivate("Other", "y", "2", ini_);
    EXPECT_EQ(TempDir::Read(ini_),
              "; Sprucer settings\r\n[Program]\r\nUser=Ann\r\n; the firm\r\nCOMPANY=Beta\r\n"
              "\r\n[Other]\r\nodd line without equals\r\nx = 1\r\ny=2\r\n");
}

TEST_F(ProfileTest, NewKeyGoesBeforeTheBlankLineEndingItsSection) {
    dir_.Write("SPRUC.INI", "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n");
    IfbWriteStringPrivate("A", "j", "3", ini_);
    EXPECT_EQ(TempDir::Read(ini_), "[A]\r\nk=1\r\nj=3\r\n\r\n[B]\r\nk=2\r\n");
}

TEST_F(ProfileTest, WriteRefusesLineBreaksAndLeavesTheFile) {
    dir_.Write("SPRUC.INI", "[A]\r\nk=1\r\n");
    // A line break inside a value would add lines of its own, such as a new [Debug] section. The
    // last string needs its explicit length of 3, otherwise construction would stop at the NUL and
    // test a harmless "a".
    for (const std::string& bad : {std::string("x\r\n[Debug]"), std::string("x\ny=1"),
                                   std::string("a\rb"), std::string("a\0b", 3)}) {
        Status = 0;
        EXPECT_THROW(IfbWriteStringPrivate("A", "k", bad, ini_), RuntimeError);
        EXPECT_EQ(Status, STATUS_WRITE_FAILED);
        // A refused value leaves Reason at 0, unlike the failed read further down, which makes it
        // negative.
        EXPECT_EQ(Reason, 0);
    }
    // A ] would end the section header early and a = would end the key early, so either name would
    // read back as a different one.
    EXPECT_THROW(IfbWriteStringPrivate("A]x", "k", "1", ini_), RuntimeError);
    EXPECT_THROW(IfbWriteStringPrivate("A", "k=j", "1", ini_), RuntimeError);
    EXPECT_EQ(TempDir::Read(ini_), "[A]\r\nk=1\r\n");
}

TEST_F(ProfileTest, WriteFailureKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores directory permissions";
    }
    dir_.Write("ro/SPRUC.INI", "[A]\r\nk=1\r\n");
    const std::string ini = dir_.File("ro/SPRUC.INI");
    // Mode 0555 forbids creating or renaming entries in the directory, yet the file itself stays
    // writable. The write must still fail, which shows that it replaces the file through the
    // directory and does not overwrite it in place. The mode goes back to 0755 afterwards so the
    // entries can be removed.
    ASSERT_EQ(::chmod(dir_.File("ro").c_str(), 0555), 0);
    EXPECT_THROW(IfbWriteStringPrivate("A", "k", "2", ini), RuntimeError);
    EXPECT_EQ(Status, STATUS_WRITE_FAILED);
    ::chmod(dir_.File("ro").c_str(), 0755);
    EXPECT_EQ(TempDir::Read(ini), "[A]\r\nk=1\r\n");
}

TEST_F(ProfileTest, WriteGoesThroughASymlinkAndKeepsPermissions) {
    const std::string real = dir_.Write("real/SPRUC.INI", "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // The relative target resolves from the link's own directory, so it names the file written
    // above. Replacing the link's path directly would turn the link into a plain file and leave
    // the real one at k=1.
    ASSERT_EQ(::symlink("real/SPRUC.INI", ini_.c_str()), 0);
    IfbWriteStringPrivate("A", "k", "2", ini_);
    struct stat st {};
    // lstat looks at the link itself, while the later stat follows it to the file. The mask 07777
    // drops the file type bits so that only permissions are compared with 0640.
    ASSERT_EQ(::lstat(ini_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(TempDir::Read(real), "[A]\r\nk=2\r\n");
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640U);
}

TEST_F(ProfileTest, UnreadableFileIsAReadFailure) {
    // A directory stands where the file should be. It exists but cannot be read as a file, so the
    // getter throws, whereas a missing file quietly gives the default.
    const std::string ini = dir_.File("sub");
    ::mkdir(ini.c_str(), 0755);
    std::string value;
    EXPECT_THROW(IfbGetStringPrivate("A", "k", "d", value, ini), RuntimeError);
    EXPECT_EQ(Status, STATUS_READ_FAILED);
    EXPECT_LT(Reason, 0);
}

TEST_F(ProfileTest, LogicalValuesRoundTrip) {
    IfbWriteLogicalPrivate("A", "on", VB_TRUE, ini_);
    IfbWriteLogicalPrivate("A", "off", VB_FALSE, ini_);
    EXPECT_EQ(Get("A", "on"), "Yes");
    EXPECT_EQ(Get("A", "off"), "No");
    // Each default is the opposite of the stored value, so a right answer can only come from the
    // file.
    EXPECT_EQ(IfbGetLogicalPrivate("A", "on", VB_FALSE, ini_), VB_TRUE);
    EXPECT_EQ(IfbGetLogicalPrivate("A", "off", VB_TRUE, ini_), VB_FALSE);
}

// One line placed under [A], the default passed to the getter, and the result expected for key k.
struct LogicalCase {
    const char* line;
    std::int16_t defaultValue;
    std::int16_t expected;
};

class LogicalReading : public ProfileTest, public ::testing::WithParamInterface<LogicalCase> {};

TEST_P(LogicalReading, FalseOnlyForNoAndZero) {
    dir_.Write("SPRUC.INI", std::string("[A]\r\n") + GetParam().line + "\r\n");
    EXPECT_EQ(IfbGetLogicalPrivate("A", "k", GetParam().defaultValue, ini_), GetParam().expected)
        << GetParam().line;
}

// Where k is present, the default is again the opposite of the expected result. An empty value
// counts as true, and "nope" shows that the whole word is compared, not its start. The two
// "other=no" rows have no k, so the default comes back unchanged, once for each value.
INSTANTIATE_TEST_SUITE_P(Cases, LogicalReading,
                         ::testing::Values(LogicalCase{"k=no", VB_TRUE, VB_FALSE},
                                           LogicalCase{"k=No", VB_TRUE, VB_FALSE},
                                           LogicalCase{"k=  no  ", VB_TRUE, VB_FALSE},
                                           LogicalCase{"k=0", VB_TRUE, VB_FALSE},
                                           LogicalCase{"k=", VB_FALSE, VB_TRUE},
                                           LogicalCase{"k=Yes", VB_FALSE, VB_TRUE},
                                           LogicalCase{"k=TRUE", VB_FALSE, VB_TRUE},
                                           LogicalCase{"k=-1", VB_FALSE, VB_TRUE},
                                           LogicalCase{"k=nope", VB_FALSE, VB_TRUE},
                                           LogicalCase{"other=no", VB_TRUE, VB_TRUE},
                                           LogicalCase{"other=no", VB_FALSE, VB_FALSE}));

// Index 0 of a word list is an empty slot and the words start at index 1. Writing skips that slot,
// trims " b " and joins with single blanks. A missing key with an empty default still gives two
// elements: the slot and one empty word.
TEST_F(ProfileTest, WordListsRoundTrip) {
    IfbWriteWordsPrivate("Files", "Ext", {"", "a", " b ", "c"}, ini_);
    EXPECT_EQ(Get("Files", "Ext"), "a b c");
    std::vector<std::string> words;
    IfbGetWordsPrivate("Files", "Ext", "", words, ini_);
    EXPECT_EQ(words, (std::vector<std::string>{"", "a", "b", "c"}));
    IfbGetWordsPrivate("Files", "None", "", words, ini_);
    EXPECT_EQ(words, (std::vector<std::string>{"", ""}));
}

TEST_F(ProfileTest, BareNamesLiveInTheProfileDirectory) {
    TempDir home;
    // The variable is set after SetUp has called IfbInit, so the directory has to be looked up
    // when a call is made. Nothing here creates the profile directory, so the first write must do
    // it.
    const testing::ScopedEnv scope("SPRUCER_HOME", (home.Path() + "/profile").c_str());
    IfbWriteStringPrivate("A", "k", "v", "SPRUC.INI");
    EXPECT_EQ(TempDir::Read(home.Path() + "/profile/SPRUC.INI"), "[A]\r\nk=v\r\n");
    home.Write("profile/WIN.INI", "[intl]\r\niMeasure=0\r\n[MS User Info]\r\nDefName=Ann\r\n");
    std::string value;
    // The getters without a file argument read WIN.INI from that same directory.
    IfbGetString("Intl", "imeasure", "", value);
    EXPECT_EQ(value, "0");
    EXPECT_EQ(IfbGetLogical("intl", "iMeasure", VB_TRUE), VB_FALSE);
    std::vector<std::string> words;
    IfbGetWords("MS User Info", "DefName", "", words);
    EXPECT_EQ(words.size(), 2U);
}

TEST_F(ProfileTest, SecondInitOnlySetsStatus) {
    IfbInit();
    EXPECT_EQ(Status, STATUS_ALREADY_INITIALIZED);
}

TEST(IniEngine, QuotedValuesLoseOnePairOfQuotes) {
    TempDir dir;
    // The value of h opens with a double quote and closes with a single one. That is not a pair,
    // so both characters stay.
    const std::string ini = dir.Write("q.ini", "[A]\r\nk=\"a b\"\r\nj='x'\r\nh=\"odd'\r\n");
    std::string value;
    IniGetString(ini, "A", "k", "", value, PROFILE_BUFFER_SIZE);
    EXPECT_EQ(value, "a b");
    IniGetString(ini, "A", "j", "", value, PROFILE_BUFFER_SIZE);
    EXPECT_EQ(value, "x");
    IniGetString(ini, "A", "h", "", value, PROFILE_BUFFER_SIZE);
    EXPECT_EQ(value, "\"odd'");
}

TEST(IniEngine, EmptyPathReadsDefaultsAndRefusesWrites) {
    std::string value;
    // The return value is the length of the text delivered, 4 for "dflt".
    EXPECT_EQ(IniGetString("", "A", "k", "dflt", value, PROFILE_BUFFER_SIZE), 4);
    EXPECT_EQ(value, "dflt");
    EXPECT_FALSE(IniWriteString("", "A", "k", "v"));
}

TEST(IniEngine, ByteOrderMarkIsNotPartOfTheFirstSection) {
    TempDir dir;
    // The three mark bytes come before the bracket and would hide section A if they counted as
    // text. They are skipped for matching but must survive a write.
    const std::string ini = dir.Write("b.ini", "\xEF\xBB\xBF[A]\r\nk=1\r\n");
    std::string value;
    IniGetString(ini, "a", "K", "", value, PROFILE_BUFFER_SIZE);
    EXPECT_EQ(value, "1");
    ASSERT_TRUE(IniWriteString(ini, "A", "j", "2"));
    EXPECT_EQ(TempDir::Read(ini), "\xEF\xBB\xBF[A]\r\nk=1\r\nj=2\r\n");
}

TEST(IniEngine, WriteLeavesNoTemporaryFiles) {
    TempDir dir;
    const std::string ini = dir.File("a.ini");
    ASSERT_TRUE(IniWriteString(ini, "A", "k", "1"));
    ASSERT_TRUE(IniWriteString(ini, "A", "k", "2"));
    std::string error;
    // An empty section name is refused, which also covers cleanup on the failure path before the
    // directory is listed.
    EXPECT_FALSE(IniWriteString(ini, "", "k", "2", &error));
    EXPECT_FALSE(error.empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"a.ini"});
}

// Several keys in one replacement give what one write per key gives; one refused entry
// leaves the file as it was.
TEST(IniEngine, ManyEntriesInOneWrite) {
    TempDir dir;
    const std::string before = "; mine\r\n[B]\r\nx=0\r\n";
    // Entries apply in order, so the second A/k overwrites the first and leaves k=3. The
    // lower-case "b" joins the existing [B], and an empty value is stored as "z=".
    const std::vector<IniEntry> entries = {
        {"A", "k", "1"}, {"B", "x", "9"}, {"b", "y", "2"}, {"A", "k", "3"}, {"C", "z", ""}};
    const std::string batched = dir.Write("batched.ini", before);
    const std::string single = dir.Write("single.ini", before);
    ASSERT_TRUE(IniWriteStrings(batched, entries));
    for (const IniEntry& e : entries) {
        ASSERT_TRUE(IniWriteString(single, e.section, e.key, e.value));
    }
    EXPECT_EQ(TempDir::Read(batched), TempDir::Read(single));
    EXPECT_EQ(TempDir::Read(batched), "; mine\r\n[B]\r\nx=9\r\ny=2\r\n\r\n[A]\r\nk=3\r\n\r\n[C]\r\nz=\r\n");

    std::string error;
    // The first entry is valid alone, but the second holds a line break. The batch is all or
    // nothing, so k stays 3 and does not become 4.
    EXPECT_FALSE(IniWriteStrings(batched, {{"A", "k", "4"}, {"A", "bad", "x\ny"}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TempDir::Read(batched), TempDir::Read(single));
}

} // namespace
} // namespace sprucer
