/*
 * Runs the built sprucer program as a user would and checks its exit status, both output streams
 * and the files it leaves behind. Each test has a temporary tree with separate directories for the
 * profile, temporary files and work; Source writes an input into the work directory and Run starts
 * the program there, so bare file names are enough. Status 0 stands for success, 1 for changes
 * found by --check or --diff, and 2 for a refusal, an error or a cancelled run. Tests that save
 * take their expected text from a --stdout run, which needs A.BAS written first.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "common/temp_dir.h"

namespace sprucer::testing {
namespace {

namespace fs = std::filesystem;

// The assignment stands unindented inside the If block, so Indentation.AsIs=No has something to
// move. The lines already end in CR LF, which keeps line ends out of the differences the tests
// look for.
constexpr const char* MODULE = "Sub Foo()\r\n"
                               "Dim x As Integer\r\n"
                               "If x Then\r\n"
                               "x = 1\r\n"
                               "End If\r\n"
                               "End Sub\r\n";

// A last piece without a line end is kept, while a final CR LF adds no empty line: x = 1 followed
// by CR LF gives one line, not two.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Counts blanks only and takes the first line whose text after them equals the whole statement. A
// line of nothing but blanks is passed over.
std::size_t IndentOf(const std::vector<std::string>& lines, const std::string& statement) {
    for (const auto& line : lines) {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.substr(first) == statement) {
            return first;
        }
    }
    // Records the failure without ending the test, and the 0 only fills the return value; a check
    // that expects 0 still fails through this message.
    ADD_FAILURE() << "no line " << statement;
    return 0;
}

// Refuses a lone line feed and a lone carriage return, and also empty text or an unfinished last
// line, so a run that printed nothing cannot pass.
bool EveryLineEndsInCrLf(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return false;
        }
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
            return false;
        }
    }
    return !text.empty() && text.back() == '\n';
}

class CommandLine : public ::testing::Test {
protected:
    // home_ is not created, so by default the program meets a profile directory that does not
    // exist; NeverWritesAProfile makes it when it needs one.
    CommandLine() {
        fs::create_directory(tmp_);
        fs::create_directory(work_);
    }

    CliResult Run(const std::vector<std::string>& args) {
        return RunSprucer(args, home_, tmp_, work_);
    }
    std::string Source(const std::string& name, const std::string& bytes) {
        const std::string path = work_ + "/" + name;
        root_.Write("work/" + name, bytes);
        return path;
    }
    bool TemporaryDirectoryIsEmpty() const { return fs::is_empty(tmp_); }

    // Stands first because the three paths below are built from it; members are initialised in the
    // order of declaration.
    TempDir root_;
    std::string home_ = root_.File("home");
    std::string tmp_ = root_.File("tmp");
    std::string work_ = root_.File("work");
};

TEST_F(CommandLine, VersionAndHelp) {
    const CliResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Sprucer for Visual Basic Version 1.0c\n");
    const CliResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: sprucer"), std::string::npos);
    EXPECT_NE(help.out.find("--set"), std::string::npos);
}

struct BadCommandLine {
    std::vector<std::string> args;
    const char* mentions;
};

class BadCommandLines : public CommandLine, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLines, AreRefusedWithTheUsageAndNothingOnStandardOutput) {
    Source("A.BAS", MODULE);
    const CliResult r = Run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: sprucer"), std::string::npos) << r.err;
}

// In turn: no file, two files with --stdout, a run log without --stdout, two modes at once, an
// unknown option, an option at the end without its value, and one with nothing after the equals
// sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(BadCommandLine{{"--stdout"}, "no source file"},
                      BadCommandLine{{"--stdout", "A.BAS", "B.BAS"}, "one source file"},
                      BadCommandLine{{"--runlog", "a.log", "A.BAS"}, "--runlog"},
                      BadCommandLine{{"--stdout", "--check", "A.BAS"}, "--check"},
                      BadCommandLine{{"--stdout", "--frobnicate", "A.BAS"}, "--frobnicate"},
                      BadCommandLine{{"--stdout", "A.BAS", "--profile"}, "--profile"},
                      BadCommandLine{{"--stdout", "--runlog=", "A.BAS"}, "--runlog"}));

TEST_F(CommandLine, SprucesToStandardOutputWithCrLfAndLeavesNoTemporaryFiles) {
    // The source ends its lines with line feeds alone, so the CR LF in the output must come from
    // the program.
    const std::string path = Source("A.BAS", "Sub Foo()\nx = 1\nEnd Sub\n");
    const CliResult r = Run({"--stdout", "A.BAS"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(EveryLineEndsInCrLf(r.out)) << r.out;
    EXPECT_NE(r.out.find("x = 1\r\n"), std::string::npos) << r.out;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
    EXPECT_EQ(TempDir::Read(path), "Sub Foo()\nx = 1\nEnd Sub\n"); // the source is untouched
    EXPECT_FALSE(fs::exists(work_ + "/A.LOG"));
}

TEST_F(CommandLine, NeverWritesAProfile) {
    Source("A.BAS", MODULE);
    // The profile directory does not exist yet, so this run shows that no profile is made up from
    // defaults. The second run has one, and --set must change the run without reaching the file.
    const CliResult r = Run({"--stdout", "A.BAS"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(home_ + "/SPRUC.INI"));

    fs::create_directory(home_);
    const std::string profile = "[Indentation]\r\nAsIs=No\r\n";
    root_.Write("home/SPRUC.INI", profile);
    EXPECT_EQ(Run({"--stdout", "--set", "Indentation.IndentAmount=2", "A.BAS"}).status, 0);
    EXPECT_EQ(TempDir::Read(home_ + "/SPRUC.INI"), profile);
}

TEST_F(CommandLine, SetReachesTheEngine) {
    Source("A.BAS", MODULE);
    const CliResult asIs = Run({"--stdout", "A.BAS"});
    ASSERT_EQ(asIs.status, 0) << asIs.err;
    EXPECT_EQ(IndentOf(Lines(asIs.out), "x = 1"), 0U);

    const CliResult indented = Run({"--stdout", "--set", "Indentation.AsIs=No", "A.BAS"});
    ASSERT_EQ(indented.status, 0) << indented.err;
    const auto lines = Lines(indented.out);
    EXPECT_GT(IndentOf(lines, "x = 1"), IndentOf(lines, "If x Then"));

    // Uses both ways to write the option, with an equals sign and as a separate argument, and
    // shows that repeated --set options add up.
    const CliResult wider = Run(
        {"--stdout", "--set=Indentation.AsIs=No", "--set", "Indentation.IndentAmount=8", "A.BAS"});
    ASSERT_EQ(wider.status, 0) << wider.err;
    const auto wideLines = Lines(wider.out);
    // The difference is taken because If x Then may be indented itself. Both values are unsigned,
    // so an assignment left of its If would wrap to a huge number and fail too.
    EXPECT_EQ(IndentOf(wideLines, "x = 1") - IndentOf(wideLines, "If x Then"), 8U);
}

TEST_F(CommandLine, ProfileOptionReadsAnotherFile) {
    Source("A.BAS", MODULE);
    const std::string profile =
        root_.Write("work/team.ini", "[Indentation]\r\nAsIs=No\r\nIndentAmount=3\r\n");
    const CliResult r = Run({"--profile", "team.ini", "--stdout", "A.BAS"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_EQ(IndentOf(lines, "x = 1") - IndentOf(lines, "If x Then"), 3U);
    EXPECT_EQ(TempDir::Read(profile), "[Indentation]\r\nAsIs=No\r\nIndentAmount=3\r\n");

    // --set wins over the profile.
    const CliResult set =
        Run({"--profile", "team.ini", "--set", "Indentation.AsIs=Yes", "--stdout", "A.BAS"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(IndentOf(Lines(set.out), "x = 1"), 0U);
}

TEST_F(CommandLine, MissingProfileIsAnError) {
    Source("A.BAS", MODULE);
    const CliResult r = Run({"--profile", "nothing.ini", "--stdout", "A.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("nothing.ini"), std::string::npos) << r.err;
}

struct BadSetting {
    const char* setting;
    const char* mentions;
};

class BadSettings : public CommandLine, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadSettings, NameTheOptionAndSpruceNothing) {
    Source("A.BAS", MODULE);
    const CliResult r = Run({"--set", GetParam().setting, "--stdout", "A.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

// An unknown key, a word where a number belongs, a value that is neither Yes nor No, a setting
// without an equals sign, and a number that is not accepted. The fourth has no value to blame, so
// the message shows the expected form instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettings,
    ::testing::Values(BadSetting{"Indentation.Sideways=1", "Indentation.Sideways"},
                      BadSetting{"WhiteSpace.Change=two", "WhiteSpace.Change"},
                      BadSetting{"Indentation.AsIs=Perhaps", "Indentation.AsIs"},
                      BadSetting{"Indentation.AsIs", "Group.Key=Value"},
                      BadSetting{"Dialect.Default=5", "Dialect.Default"}));

TEST_F(CommandLine, RunLogIsWrittenWhenAsked) {
    const std::string path = Source("A.BAS", MODULE);
    // Nothing may be printed although the source itself is fine: a log that cannot be written ends
    // the run without output.
    const CliResult r = Run({"--stdout", "--runlog", "out/a.log", "A.BAS"});
    EXPECT_EQ(r.status, 2); // the directory does not exist
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("out/a.log"), std::string::npos) << r.err;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());

    const CliResult ok = Run({"--stdout", "--runlog", "a.log", "A.BAS"});
    ASSERT_EQ(ok.status, 0) << ok.err;
    const std::string log = TempDir::Read(work_ + "/a.log");
    EXPECT_NE(log.find("Sprucer Log for: " + path), std::string::npos) << log;
    EXPECT_TRUE(EveryLineEndsInCrLf(log));
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

TEST_F(CommandLine, MissingSourceIsReported) {
    const CliResult r = Run({"--stdout", "GONE.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("GONE.BAS: File not found"), std::string::npos) << r.err;
}

TEST_F(CommandLine, DirectoryIsNoSource) {
    fs::create_directory(work_ + "/D.BAS");
    const CliResult r = Run({"--stdout", "D.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

TEST_F(CommandLine, AnotherDialectIsNotProcessedWithoutATerminal) {
    // The first line is no Visual Basic, which raises the question whether to go on. With no
    // terminal to ask, the program answers No itself and says so in brackets.
    Source("H.BAS", "Hello world\r\nx = 1\r\n");
    const CliResult r = Run({"--stdout", "H.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Do you want to process it anyway? [answered No]\n"), std::string::npos)
        << r.err;
    // Every message is one line.
    const auto first = r.err.find("is not a text mode");
    ASSERT_NE(first, std::string::npos);
    // No line feed before the phrase means the message begins on the first line of standard error
    // and has not been broken before that point.
    EXPECT_EQ(r.err.rfind('\n', first), std::string::npos);
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

TEST_F(CommandLine, BinaryFormFileIsRefused) {
    // The length is given because the text holds a zero byte, where conversion from a plain
    // literal would stop: five characters, the zero, two brackets and CR LF make 10.
    Source("B.BAS", std::string("Sub B\0()\r\n", 10));
    const CliResult r = Run({"--stdout", "B.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot be processed"), std::string::npos) << r.err;
}

TEST_F(CommandLine, TabsBecomeTheDialogsDefaultFourBlanks) {
    Source("T.BAS", "Sub A()\r\n\tx = 1\r\nEnd Sub\r\n");
    const CliResult r = Run({"--stdout", "T.BAS"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('\t'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\r\n    x = 1\r\n"), std::string::npos) << r.out;

    const CliResult kept = Run({"--stdout", "--set", "Program.TabWidth=-1", "T.BAS"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.out.find("\r\n\tx = 1\r\n"), std::string::npos) << kept.out;
}

TEST_F(CommandLine, LineTooLongForVisualBasic3PrintsNothing) {
    // The middle line is 1106 characters long: 5 up to and including the opening quote, 1100
    // letters and the closing quote.
    Source("L.BAS", "Sub A()\r\nx = \"" + std::string(1100, 'a') + "\"\r\nEnd Sub\r\n");
    // Autodetection is off so that the dialect given here decides; the same file passes with
    // dialect 4 below, which ties the refusal to the limit of dialect 3.
    const CliResult r =
        Run({"--stdout", "--set", "Dialect.Autodetect=No", "--set", "Dialect.Default=3", "L.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("too long"), std::string::npos) << r.err;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());

    const CliResult vb4 =
        Run({"--stdout", "--set", "Dialect.Autodetect=No", "--set", "Dialect.Default=4", "L.BAS"});
    EXPECT_EQ(vb4.status, 0) << vb4.err;
}

TEST_F(CommandLine, RunLogOfARefusedFileSaysWhy) {
    Source("L.BAS", "Sub A()\r\nx = \"" + std::string(1100, 'a') + "\"\r\nEnd Sub\r\n");
    const CliResult r = Run({"--stdout", "--runlog", "l.log", "--set", "Dialect.Autodetect=No",
                             "--set", "Dialect.Default=3", "L.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string log = TempDir::Read(work_ + "/l.log");
    EXPECT_NE(log.find("Error processing file, File not spruced"), std::string::npos) << log;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

TEST_F(CommandLine, CommentBlocksAreInsertedAsFilledIn) {
    Source("A.BAS", MODULE);
    // The definition's placeholders are filled from the procedure being processed and from
    // Program.User, and the block must land directly under the Sub line.
    const std::string def = root_.Write("work/UDP.DEF", "' Procedure: @Procedure by @User\r\n");
    const CliResult r =
        Run({"--stdout", "--set", "Program.User=Tester", "--set", "CommentBlocks.UDP=Yes", "--set",
             "CommentBlocks.UDPFile=" + def, "A.BAS"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Sub Foo()\r\n' Procedure: Foo by Tester\r\n"), std::string::npos)
        << r.out;
}

TEST_F(CommandLine, MisspelledWordsAreReportedAndIgnored) {
    if (!fs::exists("/usr/share/hunspell/en_US.dic") &&
        !fs::exists(std::string(SPRUCER_BIN_DIR) + "/en_US.dic")) {
        GTEST_SKIP() << "no en_US dictionary";
    }
    Source("S.BAS", "Sub Foo()\r\n' Thiss is a comment\r\nEnd Sub\r\n");
    const CliResult r =
        Run({"--stdout", "--set", "Spell.Enabled=Yes", "--set", "Spell.Comments=Yes", "S.BAS"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("' Thiss is a comment\r\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("spelling: Thiss in " + work_ + "/S.BAS line 2\n"), std::string::npos)
        << r.err;
}

TEST_F(CommandLine, FileWithTooManyTokensIsNotSpruced) {
    // Each statement has nine tokens, counting names, numbers and operators, so 9000 lines make
    // 81,000.
    std::string text = "Sub A()\r\n";
    for (int i = 0; i < 9000; ++i) {
        text += "x = 1 + 2 + 3 + 4\r\n";
    }
    Source("BIG.BAS", text + "End Sub\r\n");
    const CliResult r = Run({"--stdout", "BIG.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("too many tokens"), std::string::npos) << r.err;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

TEST_F(CommandLine, OnATerminalTheQuestionIsAsked) {
    Source("H.BAS", "Hello world\r\nx = 1\r\n");
    // The answer is already waiting when the question appears. Only standard input and standard
    // error are on the terminal, so the spruced text can still be checked by itself in out.
    const CliResult yes = RunSprucerOnTerminal({"--stdout", "H.BAS"}, home_, tmp_, work_, "y\n");
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_NE(yes.err.find("Do you want to process it anyway?"), std::string::npos) << yes.err;
    EXPECT_NE(yes.err.find("[No/Yes, default No]?"), std::string::npos) << yes.err;
    EXPECT_NE(yes.out.find("x = 1\r\n"), std::string::npos) << yes.out;

    const CliResult plain = RunSprucerOnTerminal({"--stdout", "H.BAS"}, home_, tmp_, work_, "\n");
    EXPECT_EQ(plain.status, 2);
    EXPECT_EQ(plain.out, "");
}

TEST_F(CommandLine, OnATerminalTheTabWidthIsAsked) {
    Source("T.BAS", "Sub A()\r\n\tx = 1\r\nEnd Sub\r\n");
    // Two blanks replace the tab, against four in the run without a terminal, so the typed answer
    // and not the default was used.
    const CliResult r = RunSprucerOnTerminal({"--stdout", "T.BAS"}, home_, tmp_, work_, "2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("tab stops"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\r\n  x = 1\r\n"), std::string::npos) << r.out;
}

TEST_F(CommandLine, AnInterruptCancelsTheRunAndRemovesItsTemporaryFiles) {
    Source("T.BAS", "Sub A()\r\n\tx = 1\r\nEnd Sub\r\n");
    // The tab-width question holds the run still; the interrupt arrives while it waits.
    const CliResult r = RunSprucerOnTerminal({"--stdout", "T.BAS"}, home_, tmp_, work_, "",
                                             "Blanks per tab", SIGINT);
    // A program ended by the signal would give 128 + 2 = 130. Status 2 shows that it caught the
    // interrupt and ended by itself, which is what lets it remove its files.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cancelled"), std::string::npos) << r.err;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

// ---- several files: saving, --check and --diff ------------------------------------------

constexpr const char* SPRUCED_ALREADY = "Sub Foo()\r\nx = 1\r\nEnd Sub\r\n";

// backup_ is only a path here: the directory appears when a run saves something, so its absence
// shows that nothing was saved.
class SavingCommandLine : public CommandLine {
protected:
    // What sprucing makes of MODULE with the indentation options below.
    std::string Spruced() {
        // A.BAS has to be written before, and the option must match the run it is compared with.
        // --stdout saves nothing, so the call leaves no backup behind to disturb later checks.
        const CliResult r = Run({"--stdout", "--set", "Indentation.AsIs=No", "A.BAS"});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    std::string backup_ = work_ + "/SPRUCBACK";
};

TEST_F(SavingCommandLine, CheckListsTheFilesThatWouldChangeAndSavesNothing) {
    Source("A.BAS", MODULE);
    Source("U.BAS", SPRUCED_ALREADY);
    const CliResult r = Run({"--check", "--set", "Indentation.AsIs=No", "A.BAS", "U.BAS"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "A.BAS\n");
    EXPECT_FALSE(fs::exists(backup_));
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());

    const CliResult clean = Run({"--check", "U.BAS"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.out, "");
}

TEST_F(SavingCommandLine, DiffShowsTheChangedLines) {
    Source("A.BAS", MODULE);
    const CliResult r = Run({"--diff", "--set", "Indentation.AsIs=No", "A.BAS"});
    EXPECT_EQ(r.status, 1) << r.err;
    // Searching backwards from position 0 looks only at the start, so the headers have to be the
    // first thing printed.
    EXPECT_EQ(r.out.rfind("--- A.BAS\n+++ A.BAS (spruced)\n@@ -", 0), 0U) << r.out;
    EXPECT_NE(r.out.find("\n-x = 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n+    x = 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n If x Then\n"), std::string::npos) << r.out; // context
    EXPECT_FALSE(fs::exists(backup_));
}

TEST_F(SavingCommandLine, DiffOfLineEndsOnlySaysSo) {
    // Only the missing carriage returns differ, so there are no changed lines to show, yet the
    // file still counts as changed with status 1.
    Source("U.BAS", "Sub Foo()\nx = 1\nEnd Sub\n");
    const CliResult r = Run({"--diff", "U.BAS"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("only the line ends change"), std::string::npos) << r.out;
}

TEST_F(SavingCommandLine, SavesIntoTheBackupDirectoryWithItsRunLog) {
    const std::string source = Source("A.BAS", MODULE);
    const std::string expected = Spruced();
    const CliResult r = Run({"--set", "Indentation.AsIs=No", "A.BAS"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(TempDir::Read(backup_ + "/A.BAS"), expected);
    EXPECT_NE(TempDir::Read(backup_ + "/A.LOG").find("Sprucer Log for: " + source),
              std::string::npos);
    EXPECT_EQ(TempDir::Read(source), MODULE);
    EXPECT_NE(r.err.find("A.BAS: spruced, saved as " + backup_ + "/A.BAS"), std::string::npos)
        << r.err;
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

TEST_F(SavingCommandLine, AFileSprucingLeavesAsItWasIsNotSaved) {
    Source("U.BAS", SPRUCED_ALREADY);
    const CliResult r = Run({"U.BAS"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(backup_ + "/U.BAS"));
    EXPECT_NE(r.err.find("U.BAS: unchanged"), std::string::npos) << r.err;
    const CliResult quiet = Run({"--quiet", "U.BAS"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(SavingCommandLine, AnExistingBackupIsKeptUnlessYesIsGiven) {
    Source("A.BAS", MODULE);
    const std::string expected = Spruced();
    fs::create_directory(backup_);
    // This old text is what the question protects. Without a terminal the answer is No, which
    // leaves the backup as it was and counts as a failure, status 2.
    root_.Write("work/SPRUCBACK/A.BAS", "older backup\r\n");

    const CliResult kept = Run({"--set", "Indentation.AsIs=No", "A.BAS"});
    EXPECT_EQ(kept.status, 2);
    EXPECT_NE(kept.err.find("Do You Want to Overwrite It? [answered No]"), std::string::npos)
        << kept.err;
    EXPECT_EQ(TempDir::Read(backup_ + "/A.BAS"), "older backup\r\n");
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());

    const CliResult yes = Run({"--yes", "--set", "Indentation.AsIs=No", "A.BAS"});
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(TempDir::Read(backup_ + "/A.BAS"), expected);
    EXPECT_EQ(TempDir::Read(work_ + "/A.BAS"), MODULE);
}

TEST_F(SavingCommandLine, SavingInPlaceMovesTheSourceIntoTheBackupDirectory) {
    const std::string source = Source("A.BAS", MODULE);
    const std::string expected = Spruced();
    // Without SaveInBackup the two places change roles: the spruced text takes the name of the
    // source and the original text goes to the backup directory.
    const CliResult r =
        Run({"--set", "Indentation.AsIs=No", "--set", "Files.SaveInBackup=No", "A.BAS"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempDir::Read(source), expected);
    EXPECT_EQ(TempDir::Read(backup_ + "/A.BAS"), MODULE);
}

TEST_F(SavingCommandLine, AProjectStandsForItsSourceFiles) {
    Source("A.BAS", MODULE);
    Source("T.BAS", "Sub A()\r\n\tx = 1\r\nEnd Sub\r\n");
    Source("U.BAS", SPRUCED_ALREADY);
    // t.bas is listed in lower case but the output shows T.BAS, the spelling on disk, with the
    // full path. U.BAS would not change and stays out, and the missing GONE.BAS is reported
    // without raising the status to 2.
    Source("P.MAK", "A.BAS\r\nt.bas\r\nU.BAS\r\nGONE.BAS\r\n");
    const CliResult r = Run({"--check", "--set", "Indentation.AsIs=No", "P.MAK"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, work_ + "/A.BAS\n" + work_ + "/T.BAS\n");
    EXPECT_NE(r.err.find("GONE.BAS"), std::string::npos) << r.err;
}

TEST_F(SavingCommandLine, OneBadFileDoesNotStopTheOthers) {
    Source("A.BAS", MODULE);
    Source("H.BAS", "Hello world\r\n");
    // The good file comes last, so its backup shows that the run went on after two failures; the
    // status still ends as 2.
    const CliResult r = Run({"--set", "Indentation.AsIs=No", "GONE.BAS", "H.BAS", "A.BAS"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("GONE.BAS: File not found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("H.BAS: not spruced"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(backup_ + "/A.BAS"));
    EXPECT_FALSE(fs::exists(backup_ + "/H.BAS"));
    EXPECT_TRUE(TemporaryDirectoryIsEmpty());
}

// A handler that passes Erl on to a shared module reports the line numbers of its own module:
// with the project, every module with an error handler keeps them; alone, a module that
// reads no Erl loses them.
TEST_F(SavingCommandLine, ErlInOneModuleOfAProjectKeepsTheLineNumbersOfEveryHandler) {
    // Erl is written in lower case here, since Visual Basic names do not depend on case, and this
    // module has no line numbers or error handler of its own.
    Source("ERRORS.BAS", "Attribute VB_Name = \"Errors\"\r\n"
                         "Public gLastErrLine As Long\r\n"
                         "Public Sub NoteError(ByVal where As String)\r\n"
                         "gLastErrLine = erl ' the caller's line number\r\n"
                         "Debug.Print where; gLastErrLine\r\n"
                         "End Sub\r\n");
    // The handler at Failed never reads Erl itself; it calls NoteError, which does. Removing 10
    // and 20 would leave Erl nothing to report there.
    const std::string work = "Attribute VB_Name = \"Work\"\r\n"
                             "Public Sub Run()\r\n"
                             "On Error GoTo Failed\r\n"
                             "10 x = 1\r\n"
                             "20 y = 2\r\n"
                             "Exit Sub\r\n"
                             "Failed:\r\n"
                             "NoteError \"Run\"\r\n"
                             "End Sub\r\n";
    Source("WORK.BAS", work);
    // Erl only in a comment and a string, and no error handler: its numbers may go.
    Source("PLAIN.BAS", "Attribute VB_Name = \"Plain\"\r\n"
                        "Public Sub Quiet()\r\n"
                        "' Erl is not read here\r\n"
                        "10 z = \"Erl\"\r\n"
                        "End Sub\r\n");
    Source("P.VBP", "Type=Exe\r\nModule=Errors; ERRORS.BAS\r\nModule=Work; WORK.BAS\r\n"
                    "Module=Plain; PLAIN.BAS\r\n");
    // KillNumericLabels asks for line numbers to go, so those that stay were kept on account of
    // Erl. ProjectExt names VBP so that P.VBP is read as a project.
    const std::vector<std::string> options = {"--set", "Files.ProjectExt=MAK VBP", "--set",
                                              "General.KillNumericLabels=Yes", "--set",
                                              "Dialect.Default=4"};
    std::vector<std::string> args = options;
    args.push_back("P.VBP");
    const CliResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string spruced = TempDir::Read(backup_ + "/WORK.BAS");
    EXPECT_NE(spruced.find("\r\n10 x = 1\r\n20 y = 2\r\n"), std::string::npos) << spruced;
    const std::string log = TempDir::Read(backup_ + "/WORK.LOG");
    const std::string warning = "WARNING: Line numbers kept for its error handler, another module "
                                "uses Erl: 10 Procedure: Run";
    EXPECT_NE(log.find(warning), std::string::npos) << log;
    // First and last match at the same place means one warning, although 10 and 20 were both kept;
    // it names the first.
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << "one warning a file\n" << log;
    // The number goes but the blank behind it stays, hence the space before z.
    EXPECT_NE(TempDir::Read(backup_ + "/PLAIN.BAS").find("\r\n z = \"Erl\"\r\n"),
              std::string::npos)
        << TempDir::Read(backup_ + "/PLAIN.BAS");

    args = options;
    args.insert(args.begin(), "--stdout");
    args.push_back("WORK.BAS");
    const CliResult alone = Run(args);
    EXPECT_EQ(alone.status, 0) << alone.err;
    // The same module loses its numbers although it still has a handler: alone, nothing shows that
    // Erl is read.
    EXPECT_NE(alone.out.find("\r\n x = 1\r\n y = 2\r\n"), std::string::npos) << alone.out;
}

} // namespace
} // namespace sprucer::testing
