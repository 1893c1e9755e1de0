/*
 * Checks the options record from three sides: the table that lists its stored fields, single
 * assignments written as Section.Key=value, and the way through the profile file and back. The
 * tests share the global Options record, so the fixtures reset it before and after each test.
 * Assignments are strict and refuse a bad value with a message, while reading a profile is lenient
 * and makes what it can of the text. Profile tests prepare their files first, then call
 * sbGetINIInfo, and look at the record, the message boxes or the file that sbPutINIInfo wrote.
 */
#include "engine/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "support/profile.h"
#include "support/status.h"

namespace sprucer {
namespace {

// Options outlives a test, so it is reset on both sides: before, to start from known values, and
// after, so that changes do not leak into tests with another fixture.
class OptionsTable : public ::testing::Test {
protected:
    void SetUp() override { sbResetOptions(); }
    void TearDown() override { sbResetOptions(); }
};

TEST_F(OptionsTable, DefaultsAreThoseOfAFirstRun) {
    EXPECT_EQ(Options.Program.User, "Unknown");
    EXPECT_EQ(Options.Program.Company, "Unknown");
    // Not a real width: the layout asks the host for one when it meets a tab under this value.
    EXPECT_EQ(Options.Program.TabWidth, 99);
    EXPECT_TRUE(Options.View.Toolbar);
    EXPECT_TRUE(Options.Files.SaveInBackup);
    EXPECT_EQ(Options.Files.Overwrite, 2);
    EXPECT_EQ(Options.Files.LogOverwrite, 1);
    EXPECT_EQ(Options.Files.CodeExt, std::vector<std::string>{"BAS"});
    EXPECT_EQ(Options.Files.FormExt, std::vector<std::string>{"FRM"});
    EXPECT_EQ(Options.Files.ProjectExt, std::vector<std::string>{"MAK"});
    EXPECT_TRUE(Options.Indentation.AsIs);
    EXPECT_EQ(Options.Indentation.IndentAmount, 4);
    EXPECT_EQ(Options.General.AlignAsColumn, 40);
    EXPECT_EQ(Options.General.ContinuationColumn, 72);
    EXPECT_TRUE(Options.Spell.IgnoreVBWords);
    EXPECT_EQ(Options.Comments.StandAloneColumn, 4);
    EXPECT_EQ(Options.Comments.InLineColumn, 40);
    EXPECT_EQ(Options.Comments.InLine, 99);
    EXPECT_TRUE(Options.Dialect.Autodetect);
    EXPECT_EQ(Options.Dialect.Default, "3");
    // The current dialect starts empty, unlike the default one, and it is not a stored field, so
    // no profile can fill it.
    EXPECT_EQ(Options.Dialect.Current, "");
}

TEST_F(OptionsTable, EveryStoredFieldIsListedOnceUnderItsSection) {
    std::set<std::string> seen;
    for (const auto& option : OptionTable()) {
        // The insert fails on a pair already seen. Section and key are joined because the same key
        // may stand under two sections without being a duplicate.
        EXPECT_TRUE(seen.insert(std::string(option.section) + "/" + option.key).second)
            << option.section << " " << option.key;
    }
    // 11 Program, 7 View, 14 General, 9 Files, 7 Indentation, 9 Spell, 8 Comment Blocks,
    // 5 White Space, 6 Comments, 2 Dialect, 9 Debug.
    EXPECT_EQ(seen.size(), 87U);
    EXPECT_EQ(std::string(OptionTable().front().key), "Version");
    // Version is written to the profile but marked as not read back, which is why the round-trip
    // test further down leaves it out.
    EXPECT_FALSE(OptionTable().front().readFromProfile);
    EXPECT_EQ(std::string(OptionTable().back().key), "LogTracePackages");
}

// Assignments name these sections without the blank, while the profile header needs it. The entry
// found under the short name must therefore carry the long one.
TEST_F(OptionsTable, SectionNamesWithBlanks) {
    const OptionInfo* where = fnFindOption("CommentBlocks.Where");
    ASSERT_NE(where, nullptr);
    EXPECT_STREQ(where->section, "Comment Blocks");
    const OptionInfo* change = fnFindOption("WhiteSpace.Change");
    ASSERT_NE(change, nullptr);
    EXPECT_STREQ(change->section, "White Space");
}

TEST_F(OptionsTable, NamesAreFoundIgnoringCaseAndBySection) {
    // Comparing pointers shows that both spellings lead to the same table entry and not just to
    // equal contents.
    EXPECT_EQ(fnFindOption("indentation.asis"), fnFindOption("Indentation.AsIs"));
    EXPECT_EQ(fnFindOption("Comment Blocks.Where"), fnFindOption("CommentBlocks.Where"));
    EXPECT_EQ(fnFindOption("Indentation"), nullptr);
    EXPECT_EQ(fnFindOption("Indentation.Nothing"), nullptr);
    EXPECT_EQ(fnFindOption("Dialect.Current"), nullptr); // not stored
}

struct Assignment {
    const char* text;
    const char* name;
    const char* expected; // value as the profile writes it afterwards
};

// Takes the resets from OptionsTable, so each assignment starts from the defaults and no row
// depends on another.
class OptionAssignments : public OptionsTable, public ::testing::WithParamInterface<Assignment> {};

TEST_P(OptionAssignments, SetsTheFieldAndReadsBackAsTheProfileWritesIt) {
    const Assignment& a = GetParam();
    // An empty string means success; otherwise the returned text is the error message.
    EXPECT_EQ(fsSetOptionAssignment(a.text), "");
    const OptionInfo* option = fnFindOption(a.name);
    ASSERT_NE(option, nullptr);
    // Reads the value back as text, which shows how input is brought to one form: "True" comes
    // back as "Yes", "+8" as "8", and the two blanks in "MAK  VBP" as one.
    EXPECT_EQ(fsGetOptionText(*option), a.expected);
}

// An empty value is fine for a list or a text and clears it, as with Files.CodeExt. Blanks around
// a path go, but the one inside "/tmp/a b" stays. 32767 is the largest number a 16-bit field can
// hold.
INSTANTIATE_TEST_SUITE_P(
    Values, OptionAssignments,
    ::testing::Values(Assignment{"Indentation.AsIs=No", "Indentation.AsIs", "No"},
                      Assignment{"Indentation.AsIs=yes", "Indentation.AsIs", "Yes"},
                      Assignment{"Spell.Enabled=True", "Spell.Enabled", "Yes"},
                      Assignment{"Spell.Enabled=0", "Spell.Enabled", "No"},
                      Assignment{"WhiteSpace.Change=2", "WhiteSpace.Change", "2"},
                      Assignment{"CommentBlocks.Where=1", "CommentBlocks.Where", "1"},
                      Assignment{"Program.TabWidth=-1", "Program.TabWidth", "-1"},
                      Assignment{"Program.TabWidth=+8", "Program.TabWidth", "8"},
                      Assignment{"Program.Left=1234.5", "Program.Left", "1234.5"},
                      Assignment{"Program.Width=0", "Program.Width", "0"},
                      Assignment{"Dialect.Default=4", "Dialect.Default", "4"},
                      Assignment{"Files.ProjectExt=MAK  VBP", "Files.ProjectExt", "MAK VBP"},
                      Assignment{"Files.CodeExt=", "Files.CodeExt", ""},
                      Assignment{"Files.BackupDirectory= /tmp/a b ", "Files.BackupDirectory",
                                 "/tmp/a b"},
                      Assignment{"Comments.InLineColumn=32767", "Comments.InLineColumn", "32767"}));

// The table rows read values back through the option table, which would also agree if an entry
// pointed at a wrong field. Looking at the members themselves rules that out.
TEST_F(OptionsTable, AssignmentsReachTheRecord) {
    ASSERT_EQ(fsSetOptionAssignment("Indentation.AsIs=No"), "");
    ASSERT_EQ(fsSetOptionAssignment("WhiteSpace.Change=2"), "");
    ASSERT_EQ(fsSetOptionAssignment("Files.ProjectExt=MAK VBP"), "");
    EXPECT_FALSE(Options.Indentation.AsIs);
    EXPECT_EQ(Options.WhiteSpace.Change, 2);
    EXPECT_EQ(Options.Files.ProjectExt, (std::vector<std::string>{"MAK", "VBP"}));
}

struct BadAssignment {
    const char* text;
    const char* mentions; // the error names this
};

class BadOptionAssignments : public OptionsTable,
                             public ::testing::WithParamInterface<BadAssignment> {};

TEST_P(BadOptionAssignments, AreRefusedWithAMessageAndChangeNothing) {
    const BadAssignment& b = GetParam();
    // A copy taken before the call, so the check does not rest on what the defaults happen to be.
    // The fields compared below are the ones the rows try to set.
    const OptionsRecord before = Options;
    const std::string error = fsSetOptionAssignment(b.text);
    EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
    EXPECT_EQ(Options.Indentation.AsIs, before.Indentation.AsIs);
    EXPECT_EQ(Options.WhiteSpace.Change, before.WhiteSpace.Change);
    EXPECT_EQ(Options.Program.TabWidth, before.Program.TabWidth);
    EXPECT_EQ(Options.Program.Left, before.Program.Left);
    EXPECT_EQ(Options.Files.BackupDirectory, before.Files.BackupDirectory);
}

// The limits are tried one step outside the 16-bit range, with 32768 and -32769, and 1e99 is
// beyond what a float holds. A fraction is refused for a whole number instead of being rounded. A
// line break is refused because a profile entry has to fit on one line.
INSTANTIATE_TEST_SUITE_P(
    Values, BadOptionAssignments,
    ::testing::Values(BadAssignment{"Indentation.Nothing=1", "Indentation.Nothing"},
                      BadAssignment{"Nothing=1", "Nothing"},
                      BadAssignment{"Indentation.AsIs", "Indentation.AsIs"},
                      BadAssignment{"Indentation.AsIs=Maybe", "Indentation.AsIs"},
                      BadAssignment{"Indentation.AsIs=", "Indentation.AsIs"},
                      BadAssignment{"WhiteSpace.Change=two", "WhiteSpace.Change"},
                      BadAssignment{"WhiteSpace.Change=2.5", "2.5"},
                      BadAssignment{"WhiteSpace.Change=", "WhiteSpace.Change"},
                      BadAssignment{"Program.TabWidth=32768", "32768"},
                      BadAssignment{"Program.TabWidth=-32769", "Program.TabWidth"},
                      BadAssignment{"Program.Left=1e99", "Program.Left"},
                      BadAssignment{"Program.Left=abc", "Program.Left"},
                      BadAssignment{"Files.BackupDirectory=a\nb", "Files.BackupDirectory"}));

// ---- reading and writing the profile ----------------------------------------------------

// Each test gets its own profile directory holding SPRUC.INI and WIN.INI.
class ProfileSettings : public ::testing::Test {
protected:
    // The environment is changed first, so that the calls after it work on the test's own
    // directory and not on the profile of whoever runs the tests.
    void SetUp() override {
        const char* home = std::getenv("SPRUCER_HOME");
        // Copied into a string at once, because the pointer from getenv may no longer be good
        // after setenv.
        savedHome_ = home != nullptr ? home : "";
        // Kept apart from the text, since a variable that was not set and one that was set to
        // nothing have to be restored differently.
        hadHome_ = home != nullptr;
        ::setenv("SPRUCER_HOME", dir_.Path().c_str(), 1);
        IfbInit();
        sbResetOptions();
        // An empty name selects the standard SPRUC.INI in the profile directory, and so undoes a
        // file chosen by an earlier test.
        sbSetProfileFile("");
    }
    // Undoes what SetUp and the test changed outside the fixture: the record, the chosen file and
    // the environment variable, which is removed again if it was not there before.
    void TearDown() override {
        sbResetOptions();
        sbSetProfileFile("");
        if (hadHome_) {
            ::setenv("SPRUCER_HOME", savedHome_.c_str(), 1);
        } else {
            ::unsetenv("SPRUCER_HOME");
        }
    }
    // Writes the whole file, so a second call replaces the first one's text. It has an effect only
    // on reads that come after it.
    void Profile(const std::string& text) { dir_.Write("SPRUC.INI", text); }
    void WinIni(const std::string& text) { dir_.Write("WIN.INI", text); }

    testing::TempDir dir_;
    // Stands in as the host for the length of the test and collects message boxes, so the tests
    // can check what the user would have been told.
    testing::InstalledScriptedHost host_;

private:
    std::string savedHome_;
    bool hadHome_ = false;
};

TEST_F(ProfileSettings, ProfileFileLiesInTheProfileDirectory) {
    EXPECT_EQ(fsProfileFile(), dir_.File("SPRUC.INI"));
    // From here on the chosen path is used as given instead of the standard one.
    sbSetProfileFile(dir_.File("other.ini"));
    EXPECT_EQ(fsProfileFile(), dir_.File("other.ini"));
}

TEST_F(ProfileSettings, FirstRunTakesUserAndCompanyFromWinIni) {
    WinIni("[MS User Info]\r\nDefName=Ada Lovelace\r\nDefCompany=Engines Ltd\r\n");
    // Starts as the opposite of the expected answer, so a call that did not set it would fail the
    // test.
    bool known = true;
    sbGetUserInfo(known);
    EXPECT_FALSE(known);
    EXPECT_EQ(Options.Program.User, "Ada Lovelace");
    EXPECT_EQ(Options.Program.Company, "Engines Ltd");

    // The names are cleared before the second way of reading them, so they cannot be left over
    // from sbGetUserInfo.
    sbResetOptions();
    sbGetINIInfo();
    EXPECT_EQ(Options.Program.User, "Ada Lovelace");
    EXPECT_EQ(Options.Program.Company, "Engines Ltd");
}

// With neither file present the user falls back to the account's name, which has to be real text
// without a comma. The company has no such source and becomes empty, not "Unknown".
TEST_F(ProfileSettings, WithoutAnyUserEntryTheAccountNamesTheUser) {
    bool known = true;
    sbGetUserInfo(known);
    EXPECT_FALSE(known);
    EXPECT_FALSE(Options.Program.User.empty());
    EXPECT_NE(Options.Program.User, "Unknown");
    EXPECT_EQ(Options.Program.User.find(','), std::string::npos);
    EXPECT_EQ(Options.Program.Company, "");
}

TEST_F(ProfileSettings, KnownUserKeepsTheProfileNames) {
    Profile("[Program]\r\nUser=Grace\r\nCompany=Navy\r\n");
    // These names differ from the profile's, so it would show if WIN.INI were asked although the
    // user is already known.
    WinIni("[MS User Info]\r\nDefName=Other\r\nDefCompany=Elsewhere\r\n");
    bool known = false;
    sbGetUserInfo(known);
    EXPECT_TRUE(known);
    EXPECT_EQ(Options.Program.User, "Grace");
    EXPECT_EQ(Options.Program.Company, "Navy");
    sbGetINIInfo();
    EXPECT_EQ(Options.Program.User, "Grace");
    EXPECT_EQ(Options.Program.Company, "Navy");
}

// User and company belong together. Without a user in the profile both come from WIN.INI, and
// since that names no company here, the profile's own "Kept?" is replaced by an empty text.
TEST_F(ProfileSettings, UnknownUserReplacesTheCompanyFromWinIni) {
    Profile("[Program]\r\nCompany=Kept?\r\n");
    WinIni("[MS User Info]\r\nDefName=Ada\r\n");
    sbGetINIInfo();
    EXPECT_EQ(Options.Program.User, "Ada");
    EXPECT_EQ(Options.Program.Company, "");
}

// The reverse case: the user is known, so only the missing company is looked up, and known stays
// true.
TEST_F(ProfileSettings, KnownUserWithUnknownCompanyAsksWinIniForTheCompany) {
    Profile("[Program]\r\nUser=Grace\r\n");
    WinIni("[MS User Info]\r\nDefCompany=Navy\r\n");
    bool known = false;
    sbGetUserInfo(known);
    EXPECT_TRUE(known);
    EXPECT_EQ(Options.Program.Company, "Navy");
}

TEST_F(ProfileSettings, MissingProfileLeavesTheDefaults) {
    sbGetINIInfo();
    const OptionsRecord defaults;
    for (const auto& option : OptionTable()) {
        const std::string key = option.key;
        // These four do not simply keep their default: the names come from WIN.INI or the account,
        // the log file gets a path in the profile directory, and Version is not read.
        if (key == "User" || key == "Company" || key == "LogFile" || key == "Version") {
            continue;
        }
        OptionsRecord saved = Options;
        // fsGetOptionText reads the global record, so the defaults are swapped in to get their
        // text and the loaded values are put back before the comparison.
        Options = defaults;
        const std::string expected = fsGetOptionText(option);
        Options = saved;
        EXPECT_EQ(fsGetOptionText(option), expected) << option.section << "." << key;
    }
    EXPECT_EQ(Options.Debug.LogFile, dir_.File("DB_SPRUC.LOG"));
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(ProfileSettings, ValuesOfEveryTypeAreRead) {
    Profile("[Program]\r\nTabWidth=8\r\nLeft=120.5\r\nWidth=9000\r\n"
            "[Indentation]\r\nAsIs=no\r\nIndentAmount= 3 \r\n"
            "[Comment Blocks]\r\nWhere=1\r\n"
            "[White Space]\r\nChange=2\r\nBeforeStart=Yes\r\n"
            "[Files]\r\nProjectExt=MAK VBP\r\nCodeExt=\r\n"
            "[Dialect]\r\nDefault=4\r\nAutodetect=0\r\n"
            "[Spell]\r\nEnabled=\r\n");
    sbGetINIInfo();
    EXPECT_EQ(Options.Program.TabWidth, 8);
    EXPECT_FLOAT_EQ(Options.Program.Left, 120.5F);
    EXPECT_FLOAT_EQ(Options.Program.Width, 9000.0F);
    EXPECT_FALSE(Options.Indentation.AsIs);
    EXPECT_EQ(Options.Indentation.IndentAmount, 3);
    EXPECT_EQ(Options.CommentBlocks.Where, 1);
    EXPECT_EQ(Options.WhiteSpace.Change, 2);
    EXPECT_TRUE(Options.WhiteSpace.BeforeStart);
    EXPECT_EQ(Options.Files.ProjectExt, (std::vector<std::string>{"MAK", "VBP"}));
    // A key with nothing behind it empties the list, while FormExt, which has no key in this
    // profile, keeps its default.
    EXPECT_TRUE(Options.Files.CodeExt.empty());
    EXPECT_EQ(Options.Files.FormExt, std::vector<std::string>{"FRM"});
    EXPECT_EQ(Options.Dialect.Default, "4");
    EXPECT_FALSE(Options.Dialect.Autodetect);
    EXPECT_TRUE(Options.Spell.Enabled); // an empty logical reads as true
}

// Reading takes the leading number and drops the rest: "60 columns" gives 60, "-2.5e1x" gives -25
// and "abc" gives 0. A number too big for its field is not cut down but ignored, so 99999 leaves
// the tab width alone.
TEST_F(ProfileSettings, NumbersThatAreNotNumbersReadAsZeroAndOverflowKeepsTheField) {
    Profile("[General]\r\nAlignAsColumn=abc\r\nContinuationColumn=60 columns\r\n"
            "[Indentation]\r\nIndentAmount=0x10\r\n[Comments]\r\nInLineColumn=-2.5e1x\r\n"
            "[Program]\r\nTabWidth=99999\r\nTop=1e300\r\n");
    // Set to values that are neither the defaults nor the ones in the file, so a kept field can be
    // told from a reset or a clipped one.
    Options.Program.TabWidth = 5;
    Options.Program.Top = 7;
    sbGetINIInfo();
    EXPECT_EQ(Options.General.AlignAsColumn, 0);
    EXPECT_EQ(Options.General.ContinuationColumn, 60);
    EXPECT_EQ(Options.Indentation.IndentAmount, 0); // Val stops at the "x"
    EXPECT_EQ(Options.Comments.InLineColumn, -25);
    EXPECT_EQ(Options.Program.TabWidth, 5);
    EXPECT_FLOAT_EQ(Options.Program.Top, 7.0F);
}

struct ProjectName {
    const char* name;
    bool project;
};

// Builds on ProfileSettings because the list of extensions has to come from a profile here; the
// default holds only MAK.
class ProjectExtensions : public ProfileSettings,
                          public ::testing::WithParamInterface<ProjectName> {};

TEST_P(ProjectExtensions, AreComparedInUpperCase) {
    Profile("[Files]\r\nProjectExt=MAK VBP\r\n");
    sbGetINIInfo();
    EXPECT_EQ(fblnValidProject(GetParam().name), GetParam().project) << GetParam().name;
}

// The extension must belong to the file name: "MAK" has no dot, and the one in "/home/u/.MAK/file"
// is part of a directory. A name with two dots, such as "a.b.MAK", does not count as a project
// either.
INSTANTIATE_TEST_SUITE_P(Names, ProjectExtensions,
                         ::testing::Values(ProjectName{"A.MAK", true}, ProjectName{"b.vbp", true},
                                           ProjectName{"C.Vbp", true},
                                           ProjectName{"/src/proj/C.Vbp", true},
                                           ProjectName{"x.frm", false}, ProjectName{"MAK", false},
                                           ProjectName{"/home/u/.MAK/file", false},
                                           ProjectName{"a.b.MAK", false}));

// Only the file's extension is raised to upper case, not the list, so "b.vbp" is looked up as VBP
// and does not match the entry vbp. Entries have to be written in capitals.
TEST_F(ProfileSettings, ProjectExtensionWrittenInLowerCaseMatchesNothing) {
    Profile("[Files]\r\nProjectExt=vbp\r\n");
    sbGetINIInfo();
    EXPECT_FALSE(fblnValidProject("b.vbp"));
    EXPECT_FALSE(fblnValidProject("b.VBP"));
}

TEST_F(ProfileSettings, DeletedCommentBlockFileSwitchesTheBlockOffAndIsWrittenSo) {
    const std::string module = dir_.Write("MODULE.DEF", "' block\r\n");
    // GONE.DEF is never created. Module names a file that exists and Event names none, so the
    // three blocks cover a missing, a present and an unnamed file.
    Profile("[Comment Blocks]\r\nUDP=Yes\r\nUDPFile=" + dir_.File("GONE.DEF") +
            "\r\nModule=Yes\r\nModuleFile=" + module + "\r\nEvent=Yes\r\nEventFile=\r\n");
    sbGetINIInfo();
    EXPECT_FALSE(Options.CommentBlocks.UDP);
    EXPECT_EQ(Options.CommentBlocks.UDPFile, "");
    EXPECT_TRUE(Options.CommentBlocks.Module);
    EXPECT_EQ(Options.CommentBlocks.ModuleFile, module);
    EXPECT_TRUE(Options.CommentBlocks.Event); // no file named: nothing to check
    EXPECT_TRUE(host_.MessageBoxes().empty());

    sbPutINIInfo();
    const std::string text = testing::TempDir::Read(dir_.File("SPRUC.INI"));
    // The change made while reading goes into the file with the next write, so the lost name does
    // not come back later.
    EXPECT_NE(text.find("UDP=No\r\nUDPFile=\r\n"), std::string::npos) << text;
}

TEST_F(ProfileSettings, MissingCustomDictionaryIsReportedAndDropped) {
    const std::string gone = dir_.File("words.dic");
    Profile("[Spell]\r\nCustomDictionary=" + gone + "\r\n");
    sbGetINIInfo();
    EXPECT_EQ(Options.Spell.CustomDictionary, "");
    // Stops the test when there is no box, since the next line takes the first one.
    ASSERT_EQ(host_.MessageBoxes().size(), 1U);
    const auto& box = host_.MessageBoxes()[0];
    EXPECT_EQ(box.text, "The custom spelling dictionary \r\n" + gone +
                            "\r\nwas not found!\r\n"
                            "Please specify the custom dictionary with the Options->Spell!\r\n"
                            "\r\nContinuing without a custom dictionary.");
    EXPECT_EQ(box.title, "Custom Dictionary");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
}

TEST_F(ProfileSettings, CustomDictionaryDefaultsToTheStandardOneWhenPresent) {
    // The first read runs before SPRUC.VTD exists: the standard dictionary is then left out
    // without a message, unlike a missing one that the profile names.
    sbGetINIInfo();
    EXPECT_EQ(Options.Spell.CustomDictionary, "");
    const std::string standard = dir_.Write("SPRUC.VTD", "word\n");
    sbResetOptions();
    sbGetINIInfo();
    EXPECT_EQ(Options.Spell.CustomDictionary, standard);
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// A named dictionary that exists is taken as it is; the standard one is only for a profile that
// names none.
TEST_F(ProfileSettings, AnExistingCustomDictionaryIsKept) {
    const std::string mine = dir_.Write("mine.dic", "word\n");
    Profile("[Spell]\r\nCustomDictionary=" + mine + "\r\n");
    sbGetINIInfo();
    EXPECT_EQ(Options.Spell.CustomDictionary, mine);
}

TEST_F(ProfileSettings, WritesEverySectionAndKeyInOrder) {
    Options.Program.Version = "1.0c - today";
    sbPutINIInfo();
    const std::string text = testing::TempDir::Read(dir_.File("SPRUC.INI"));
    std::string expected;
    std::string section;
    for (const auto& option : OptionTable()) {
        // A header is due whenever the section changes, so the entries of one section have to
        // stand together in the table. A section split in two would put its header here twice.
        if (section != option.section) {
            section = option.section;
            expected += "[" + section + "]\r\n";
        }
        expected += std::string(option.key) + "=" + fsGetOptionText(option) + "\r\n";
    }
    // Sections may be separated by blank lines; compare without them.
    std::string compact;
    // Cuts the text at its line ends and leaves out empty lines. For a last line without a line
    // end, find gives npos, substr then takes the rest, and the loop stops at the size of the
    // text.
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        if (!line.empty()) {
            compact += line + "\r\n";
        }
        at = end == std::string::npos ? text.size() : end + 2;
    }
    EXPECT_EQ(compact, expected);
    // The user is still "Unknown" because writing stores the record as it stands and does not look
    // the name up.
    EXPECT_NE(text.find("[Program]\r\nVersion=1.0c - today\r\nUser=Unknown\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("[Comment Blocks]\r\nWhere=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Files]\r\nSaveInBackup=Yes\r\n"), std::string::npos);
    EXPECT_NE(text.find("ProjectExt=MAK\r\n"), std::string::npos);
}

TEST_F(ProfileSettings, EveryStoredFieldSurvivesAWriteAndARead) {
    // Both files have to exist. The read would otherwise switch the block off and drop the
    // dictionary, and the values would not come back.
    const std::string def = dir_.Write("UDP.DEF", "' x\r\n");
    const std::string dic = dir_.Write("custom.dic", "word\n");
    Options.Program.User = "Grace";
    Options.Program.Company = "Navy";
    Options.Program.VBLevel = true;
    Options.Program.TabWidth = -1;
    Options.Program.Left = 1440.5F;
    Options.View.ToolTips = false;
    Options.View.MRU[2] = "/src/p.mak";
    Options.General.AlignAs = true;
    Options.General.AlignAsColumn = 33;
    Options.General.InsertLogging = true;
    Options.Files.SaveInBackup = false;
    Options.Files.BackupDirectory = "/b";
    Options.Files.CodeExt = {"BAS", "CLS"};
    Options.Files.FormExt = {};
    Options.Indentation.AsIs = false;
    Options.Indentation.CaseStructure = 2;
    Options.Spell.IgnoreVBWords = false;
    Options.Spell.Dictionary = 3;
    Options.Spell.CustomDictionary = dic;
    Options.CommentBlocks.Where = 99;
    Options.CommentBlocks.UDP = true;
    Options.CommentBlocks.UDPFile = def;
    Options.WhiteSpace.Change = 2;
    Options.WhiteSpace.AfterEnd = true;
    Options.Comments.InLine = 1;
    Options.Comments.InLineNext = true;
    Options.Dialect.Autodetect = false;
    Options.Dialect.Default = "4";
    Options.Debug.LogFile = "/logs/x.log";
    Options.Debug.LogTracePackages = true;
    sbPutINIInfo();

    // The texts are taken while the record still holds the changed values, before the reset below
    // wipes them.
    std::vector<std::string> expected;
    for (const auto& option : OptionTable()) {
        expected.push_back(fsGetOptionText(option));
    }
    // After this reset a value that matches again can only have come from the file, since the
    // changed fields were set to something other than their defaults.
    sbResetOptions();
    sbGetINIInfo();
    for (std::size_t i = 0; i < OptionTable().size(); ++i) {
        const OptionInfo& option = OptionTable()[i];
        if (option.readFromProfile) {
            EXPECT_EQ(fsGetOptionText(option), expected[i]) << option.section << "." << option.key;
        }
    }
    EXPECT_EQ(Options.Files.CodeExt, (std::vector<std::string>{"BAS", "CLS"}));
    // A list that was emptied must come back empty. If the empty entry were taken for a missing
    // one, the default FRM would return.
    EXPECT_TRUE(Options.Files.FormExt.empty());
}

// All keys go in one replacement of the file: a value that cannot be written leaves the
// whole profile as it was, not half of it saved.
TEST_F(ProfileSettings, AValueThatCannotBeWrittenSavesNothing) {
    // Gives the profile a known content first, so the test can tell an untouched file from one
    // that was partly replaced.
    sbPutINIInfo();
    const std::string before = testing::TempDir::Read(dir_.File("SPRUC.INI"));
    // Turned round instead of set to a fixed value, so the text to be saved differs from the file
    // whatever the default is.
    Options.General.SplitIfs = !Options.General.SplitIfs; // a key written before the bad one
    Options.Spell.CustomDictionary = "two\nlines";
    EXPECT_THROW(sbPutINIInfo(), RuntimeError);
    // The failure is reported twice, by the exception and in the global Status, and callers may
    // look at either.
    EXPECT_EQ(Status, STATUS_WRITE_FAILED);
    EXPECT_EQ(testing::TempDir::Read(dir_.File("SPRUC.INI")), before);
}

TEST_F(ProfileSettings, AnotherProfileFileIsReadInstead) {
    // The standard file is there too with another amount, so 6 can only come from the chosen one.
    // The choice has to be made before the read.
    Profile("[Indentation]\r\nIndentAmount=2\r\n");
    const std::string other = dir_.Write("team.ini", "[Indentation]\r\nIndentAmount=6\r\n");
    sbSetProfileFile(other);
    sbGetINIInfo();
    EXPECT_EQ(Options.Indentation.IndentAmount, 6);
}

} // namespace
} // namespace sprucer
