#include "engine/options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sprucer {
namespace {

class OptionsTable : public ::testing::Test {
protected:
    void SetUp() override { sbResetOptions(); }
    void TearDown() override { sbResetOptions(); }
};

TEST_F(OptionsTable, DefaultsAreThoseOfAFirstRun) {
    EXPECT_EQ(Options.Program.User, "Unknown");
    EXPECT_EQ(Options.Program.Company, "Unknown");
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
    EXPECT_EQ(Options.Dialect.Current, "");
}

TEST_F(OptionsTable, EveryStoredFieldIsListedOnceUnderItsSection) {
    std::set<std::string> seen;
    for (const auto& option : OptionTable()) {
        EXPECT_TRUE(seen.insert(std::string(option.section) + "/" + option.key).second)
            << option.section << " " << option.key;
    }
    // 11 Program, 7 View, 14 General, 9 Files, 7 Indentation, 9 Spell, 8 Comment Blocks,
    // 5 White Space, 6 Comments, 2 Dialect, 9 Debug.
    EXPECT_EQ(seen.size(), 87U);
    EXPECT_EQ(std::string(OptionTable().front().key), "Version");
    EXPECT_FALSE(OptionTable().front().readFromProfile);
    EXPECT_EQ(std::string(OptionTable().back().key), "LogTracePackages");
}

TEST_F(OptionsTable, SectionNamesWithBlanks) {
    const OptionInfo* where = fnFindOption("CommentBlocks.Where");
    ASSERT_NE(where, nullptr);
    EXPECT_STREQ(where->section, "Comment Blocks");
    const OptionInfo* change = fnFindOption("WhiteSpace.Change");
    ASSERT_NE(change, nullptr);
    EXPECT_STREQ(change->section, "White Space");
}

TEST_F(OptionsTable, NamesAreFoundIgnoringCaseAndBySection) {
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

class OptionAssignments : public OptionsTable,
                          public ::testing::WithParamInterface<Assignment> {};

TEST_P(OptionAssignments, SetsTheFieldAndReadsBackAsTheProfileWritesIt) {
    const Assignment& a = GetParam();
    EXPECT_EQ(fsSetOptionAssignment(a.text), "");
    const OptionInfo* option = fnFindOption(a.name);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(fsGetOptionText(*option), a.expected);
}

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
                      Assignment{"Comments.InLineColumn=32767", "Comments.InLineColumn",
                                 "32767"}));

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
    const OptionsRecord before = Options;
    const std::string error = fsSetOptionAssignment(b.text);
    EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
    EXPECT_EQ(Options.Indentation.AsIs, before.Indentation.AsIs);
    EXPECT_EQ(Options.WhiteSpace.Change, before.WhiteSpace.Change);
    EXPECT_EQ(Options.Program.TabWidth, before.Program.TabWidth);
    EXPECT_EQ(Options.Program.Left, before.Program.Left);
    EXPECT_EQ(Options.Files.BackupDirectory, before.Files.BackupDirectory);
}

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

} // namespace
} // namespace sprucer
