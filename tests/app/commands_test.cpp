// The main window's flows without a window: open, spruce, save, close, spruce all, exit.
#include <filesystem>

#include "app/app_texts.h"
#include "app/commands.h"
#include "app/file_set.h"
#include "app/save.h"
#include "app_fixture.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "language/basiclan.h"
#include "support/profile.h"
#include "support/status.h"

namespace sprucer::testing {
namespace {

using ::testing::ElementsAre;

// The module is written flush left, so indentation found in a spruced copy must come from the
// engine. Several tests read a source back and compare it with this text to prove that the user's
// file was left alone.
const std::string MODULE_TEXT =
    "Attribute VB_Name = \"Util\"\r\nOption Explicit\r\nSub Foo()\r\nDim i As Integer\r\n"
    "If i = 0 Then\r\ni = 1\r\nEnd If\r\nEnd Sub\r\n";

// Shared ground for the command flows. The commands act on global state (yFile and its parallel
// arrays, gCurFile, AnyUnsaved, Options), so a test sets the globals, runs commands in the order a
// user would, and then reads the globals, the files on disk and the scripted host's record.
class CommandsTest : public AppTest {
protected:
    // The base class constructor runs first, so these option values replace whatever defaults
    // AppTest has put in place.
    CommandsTest() {
        // The guard loads the language file once per process; later tests in the same run find it
        // already initialised.
        if (!BabIsInitialized()) {
            BabInit(std::string(SPRUCER_BIN_DIR) + "/BASICLAN.KEY");
        }
        Options.Program.TabWidth = TAB_WIDTH_KEEP_TABS;
        Options.Indentation.AsIs = false;
        Options.Files.ProjectExt = {"MAK", "VBP"};
        Options.Dialect.Default = "4";
    }
    // This body runs before the members and base of AppTest are destroyed, so the clean-up still
    // has the temporary directory and the scripted host at hand.
    ~CommandsTest() override { sbCleanAll(); }

    std::string Source(const std::string& name, const std::string& text = MODULE_TEXT) {
        return dir.Write(name, text);
    }
    // Gives back the full paths in the order of the names. Tests rely on that order, since
    // paths[0] becomes file 1 of the set.
    std::vector<std::string> Sources(std::initializer_list<const char*> names) {
        std::vector<std::string> paths;
        for (const char* n : names) {
            paths.push_back(Source(n));
        }
        return paths;
    }
    // Spruces every file of the selection one after the other.
    void SpruceEach() {
        // File numbers start at 1 because slot 0 of yFile is kept for the project path.
        // sbProjectDo makes file i the current one, which CmdSpruce then works on, so the last
        // file is current when the loop ends. A failed ASSERT leaves this helper but does not by
        // itself stop the calling test.
        for (std::size_t i = 1; i <= FileCount(); ++i) {
            ASSERT_TRUE(sbProjectDo(i));
            ASSERT_TRUE(CmdSpruce()) << "file " << i;
        }
    }
};

TEST_F(CommandsTest, OpeningOneFileShowsItsInput) {
    const std::string a = Source("A.BAS");
    EXPECT_EQ(CmdOpen({a}), OpenKind::SingleFile);
    EXPECT_EQ(FileCount(), 1u);
    EXPECT_EQ(yFile[1], a);
    // With no project open, slot 0 exists but stays empty.
    EXPECT_EQ(yFile[0], "");
    EXPECT_EQ(gCurFile, 1);
    EXPECT_FALSE(ProjectMode);
    EXPECT_FALSE(MultiFileMode);
    EXPECT_EQ(gCommandState, CommandState::FileOpen);
    EXPECT_EQ(gViewShown, ViewShown::InFile);
}

TEST_F(CommandsTest, OpeningThreeFilesListsThemAndMovesThroughThem) {
    const auto paths = Sources({"A.FRM", "B.BAS", "C.FRM"});
    EXPECT_EQ(CmdOpen(paths), OpenKind::MultiFile);
    EXPECT_TRUE(MultiFileMode);
    // The range skips slot 0, which belongs to the project and not to the selection.
    EXPECT_THAT(std::vector<std::string>(yFile.begin() + 1, yFile.end()),
                ElementsAre(paths[0], paths[1], paths[2]));
    EXPECT_EQ(gCurFile, 1);
    // Moving stops at both ends instead of wrapping round: prior on file 1 stays on 1, and next on
    // file 3 stays on 3.
    CmdPriorFile();
    EXPECT_EQ(gCurFile, 1);
    CmdNextFile();
    CmdNextFile();
    EXPECT_EQ(gCurFile, 3);
    CmdNextFile();
    EXPECT_EQ(gCurFile, 3);
    CmdPriorFile();
    EXPECT_EQ(gCurFile, 2);
    // The argument does not use the numbering of gCurFile: 0 brings up file 1.
    CmdShowFile(0);
    EXPECT_EQ(gCurFile, 1);
    EXPECT_EQ(gViewShown, ViewShown::InOut);
}

TEST_F(CommandsTest, OpeningAProjectFillsThePaneAndOkBuildsTheFileSet) {
    Source("Form1.frm");
    Source("UTIL.BAS");
    // The names differ in case from the files on disk, and the third line names the first form
    // again. Three entries therefore give two available files, and the path reported is the one on
    // disk, Form1.frm.
    const std::string vbp = dir.Write("P.VBP", "Form=FORM1.FRM\r\nModule=Util; UTIL.BAS\r\n"
                                               "Form=form1.FRM\r\n");
    ProjectContents pane;
    EXPECT_EQ(CmdOpen({vbp}, &pane), OpenKind::Project);
    EXPECT_TRUE(ProjectMode);
    EXPECT_EQ(yFile[0], vbp);
    // Opening a project fills the pane but selects no file, and the project in slot 0 is not
    // counted.
    EXPECT_EQ(FileCount(), 0u);
    ASSERT_EQ(pane.available.size(), 2u);
    // Available file 1 is UTIL.BAS and 0 is Form1.frm. Passing 1, 0, 1 checks two rules: the set
    // follows the order given, and a path that comes a second time is dropped, which leaves two
    // files after the project.
    CmdProjectOk({pane.available[1].path, pane.available[0].path, pane.available[1].path});
    EXPECT_THAT(std::vector<std::string>(yFile.begin(), yFile.end()),
                ElementsAre(vbp, dir.File("UTIL.BAS"), dir.File("Form1.frm")));
    EXPECT_EQ(gCurFile, 1);
    EXPECT_EQ(gCommandState, CommandState::FileOpen);
}

TEST_F(CommandsTest, ProjectOkWithNothingToProcessDoesNothingAndCancelClosesThePane) {
    // This project names no source file, so there is nothing that could be moved to the process
    // list.
    const std::string mak = dir.Write("P.MAK", "ProjWinSize=1,2,3,4\r\n");
    ProjectContents pane;
    ASSERT_EQ(CmdOpen({mak}, &pane), OpenKind::Project);
    // An empty list leaves the pane's project open, as slot 0 shows; it takes CmdProjectCancel to
    // clear the slot.
    CmdProjectOk({});
    EXPECT_EQ(FileCount(), 0u);
    EXPECT_EQ(yFile[0], mak);
    CmdProjectCancel();
    EXPECT_EQ(yFile[0], "");
    EXPECT_EQ(gCommandState, CommandState::NoFile);
}

TEST_F(CommandsTest, AProjectChosenWithAnotherFileOrNothingChosenChangesNothing) {
    const std::string a = Source("A.BAS");
    ASSERT_EQ(CmdOpen({a}), OpenKind::SingleFile);
    // The file is spruced first so that there is unsaved work to lose. A refused or cancelled open
    // has to be recognised before the old set is thrown away.
    ASSERT_TRUE(CmdSpruce());
    const std::string tempOut = yTempOut[1];
    const std::string vbp = dir.Write("P.VBP", "Form=A.BAS\r\n");
    EXPECT_EQ(CmdOpen({a, vbp}), OpenKind::Refused);
    ASSERT_FALSE(host.MessageBoxes().empty());
    EXPECT_EQ(host.MessageBoxes().back().text, "Cannot Process Multiple Project Files");
    EXPECT_EQ(host.MessageBoxes().back().title, "Cannot Process");
    EXPECT_EQ(yFile[1], a);
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_TRUE(Exists(tempOut));
    // A cancelled Open dialog (nothing chosen) discards nothing either.
    EXPECT_EQ(CmdOpen({}), OpenKind::Cancelled);
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_TRUE(Exists(tempOut));
}

TEST_F(CommandsTest, OpeningAnotherFileAsksBeforeDiscardingAnUnsavedOne) {
    const std::string a = Source("A.BAS");
    const std::string b = Source("B.BAS");
    ASSERT_EQ(CmdOpen({a}), OpenKind::SingleFile);
    ASSERT_TRUE(CmdSpruce());
    // The path is copied now because opening another file replaces the entry that holds it.
    const std::string tempOut = yTempOut[1];
    const std::string question =
        "You have Spruced a file and not saved it. \r\nDo you want to discard this Spruced file?";
    // The same open is tried twice. No must leave the old file and its temporary output in place;
    // Yes must delete the temporary before the new file takes over slot 1.
    host.AnswerMessageBox(MsgAnswer::No, question);
    EXPECT_EQ(CmdOpen({b}), OpenKind::Cancelled);
    EXPECT_EQ(yFile[1], a);
    EXPECT_TRUE(Exists(tempOut));
    host.AnswerMessageBox(MsgAnswer::Yes, question);
    EXPECT_EQ(CmdOpen({b}), OpenKind::SingleFile);
    EXPECT_EQ(yFile[1], b);
    EXPECT_FALSE(Exists(tempOut));
    EXPECT_FALSE(AnyUnsaved);
}

TEST_F(CommandsTest, SpruceThenSaveTheCurrentFile) {
    const std::string a = Source("A.BAS");
    ASSERT_EQ(CmdOpen({a}), OpenKind::SingleFile);
    ASSERT_TRUE(CmdSpruce());
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_TRUE(AnyUnsaved);
    EXPECT_EQ(gCommandState, CommandState::FileSpruced);
    EXPECT_EQ(gViewShown, ViewShown::OutFile);
    EXPECT_TRUE(Exists(yTempOut[1]));
    EXPECT_TRUE(Exists(yTempLog[1]));
    const std::string spruced = Read(yTempOut[1]);
    // The assignment stands flush left in the source, so finding it behind four blanks proves that
    // the engine indented it.
    EXPECT_NE(spruced.find("    i = 1\r\n"), std::string::npos) << spruced;

    ASSERT_TRUE(CmdSave());
    EXPECT_FALSE(yUnsaved[1]);
    EXPECT_FALSE(AnyUnsaved);
    // Under these options a save puts the spruced text into SPRUCBACK beside the source, with the
    // log under the same base name: A.BAS gives A.LOG. The source itself keeps its old text.
    EXPECT_EQ(Read(dir.File("SPRUCBACK/A.BAS")), spruced);
    EXPECT_NE(Read(dir.File("SPRUCBACK/A.LOG")).find("Sprucer Log for: " + a), std::string::npos);
    EXPECT_EQ(Read(a), MODULE_TEXT);
    EXPECT_FALSE(CmdSave()); // nothing unsaved: nothing to do
}

TEST_F(CommandsTest, AFailedFileDoesNotHideAnotherUnsavedOne) {
    const std::string a = Source("A.BAS");
    // The literal of 3000 characters is what makes the run on this file fail; the rest is an
    // ordinary Sub.
    const std::string b =
        Source("B.BAS", "Sub B()\r\nx = \"" + std::string(3000, 'x') + "\"\r\nEnd Sub\r\n");
    ASSERT_EQ(CmdOpen({a, b}), OpenKind::MultiFile);
    ASSERT_TRUE(CmdSpruce());
    host.AllowUnusedAnswers();
    ASSERT_TRUE(sbProjectDo(2));
    EXPECT_FALSE(CmdSpruce());
    EXPECT_EQ(yOutcome[2], FileOutcome::Failed);
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_FALSE(yUnsaved[2]);
    // AnyUnsaved speaks for the whole set. The failed run on file 2 must not reset it while file 1
    // still waits to be saved.
    EXPECT_TRUE(AnyUnsaved);
}

TEST_F(CommandsTest, SaveAllSavesEveryUnsavedFile) {
    const auto paths = Sources({"A.BAS", "B.BAS", "C.BAS"});
    ASSERT_EQ(CmdOpen(paths), OpenKind::MultiFile);
    SpruceEach();
    EXPECT_TRUE(AnyUnsaved);
    CmdSaveAll();
    EXPECT_FALSE(AnyUnsaved);
    for (const char* n : {"A.BAS", "B.BAS", "C.BAS"}) {
        EXPECT_TRUE(Exists(dir.File(std::string("SPRUCBACK/") + n))) << n;
    }
    EXPECT_EQ(host.StatusLines().front(), STATUS_OPEN_TEXT);
}

TEST_F(CommandsTest, CloseAsksBeforeDiscardingAndNoKeepsEverything) {
    const std::string a = Source("A.BAS");
    ASSERT_EQ(CmdOpen({a}), OpenKind::SingleFile);
    ASSERT_TRUE(CmdSpruce());
    const std::string tempOut = yTempOut[1];
    const std::string tempLog = yTempLog[1];
    // This question carries the full path, unlike the one asked when another file is opened, so
    // the expected text is built from the path.
    host.AnswerMessageBox(MsgAnswer::No, "You have Spruced file " + a +
                                             " and not saved it. \r\n\r\nDo you want to "
                                             "discard this Spruced file?");
    CmdClose();
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_EQ(gCurFile, 1);
    EXPECT_TRUE(Exists(tempOut));
    EXPECT_TRUE(Exists(tempLog));

    host.AnswerMessageBox(MsgAnswer::Yes, "Do you want to discard this Spruced file?");
    CmdClose();
    EXPECT_FALSE(Exists(tempOut));
    EXPECT_FALSE(Exists(tempLog));
    EXPECT_FALSE(AnyUnsaved);
    EXPECT_EQ(FileCount(), 0u);
    EXPECT_EQ(gCommandState, CommandState::NoFile);
    // Closing deletes the temporary output and log but must not touch the source.
    EXPECT_EQ(Read(a), MODULE_TEXT);
}

TEST_F(CommandsTest, DiscardInASelectionContinuesWithTheFirstFile) {
    const auto paths = Sources({"A.BAS", "B.BAS"});
    ASSERT_EQ(CmdOpen(paths), OpenKind::MultiFile);
    SpruceEach();
    // SpruceEach leaves the last file current, so the discard below acts on file 2.
    ASSERT_EQ(gCurFile, 2);
    const std::string tempOut2 = yTempOut[2];
    // Part of the question is enough to pick the answer, here the part that names the file asked
    // about.
    host.AnswerMessageBox(MsgAnswer::Yes, "B.BAS and not saved it.");
    CmdDiscard();
    EXPECT_FALSE(Exists(tempOut2));
    EXPECT_FALSE(yUnsaved[2]);
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_TRUE(AnyUnsaved); // file 1 is still unsaved
    EXPECT_EQ(gCurFile, 1);
}

TEST_F(CommandsTest, CloseAllWithTheCollectiveYesDiscardsEverything) {
    const auto paths = Sources({"A.BAS", "B.BAS"});
    ASSERT_EQ(CmdOpen(paths), OpenKind::MultiFile);
    SpruceEach();
    // The four paths are collected before closing, because CmdCloseAll empties the set they are
    // read from.
    const std::vector<std::string> temps = {yTempOut[1], yTempLog[1], yTempOut[2], yTempLog[2]};
    host.AnswerMessageBox(MsgAnswer::Yes, "You have Spruced files and not saved them. \r\n\r\n"
                                          "Do you want to discard all Spruceds files?");
    EXPECT_TRUE(CmdCloseAll());
    for (const std::string& t : temps) {
        EXPECT_FALSE(Exists(t)) << t;
    }
    EXPECT_EQ(FileCount(), 0u);
    EXPECT_EQ(gCurFile, 0);
    EXPECT_FALSE(AnyUnsaved);
    EXPECT_EQ(gCommandState, CommandState::NoFile);
}

TEST_F(CommandsTest, CloseAllAsksPerFileAndAKeptFileKeepsTheSelection) {
    const auto paths = Sources({"A.BAS", "B.BAS"});
    ASSERT_EQ(CmdOpen(paths), OpenKind::MultiFile);
    SpruceEach();
    const std::string tempOut1 = yTempOut[1];
    const std::string tempOut2 = yTempOut[2];
    // No to the collective question leads to one question per unsaved file. Yes for A.BAS deletes
    // its temporary at once, and No for B.BAS makes the command return false, with both files
    // still in the set.
    host.AnswerMessageBox(MsgAnswer::No, "discard all Spruceds files?")
        .AnswerMessageBox(MsgAnswer::Yes, "A.BAS and not saved it.")
        .AnswerMessageBox(MsgAnswer::No, "B.BAS and not saved it.");
    EXPECT_FALSE(CmdCloseAll());
    EXPECT_FALSE(Exists(tempOut1));
    EXPECT_TRUE(Exists(tempOut2));
    EXPECT_FALSE(yUnsaved[1]);
    EXPECT_TRUE(yUnsaved[2]);
    EXPECT_TRUE(AnyUnsaved);
    EXPECT_EQ(FileCount(), 2u);

    // In the second round A.BAS is no longer unsaved, so after the collective question just B.BAS
    // is asked about.
    host.AnswerMessageBox(MsgAnswer::No, "discard all Spruceds files?")
        .AnswerMessageBox(MsgAnswer::Yes, "B.BAS and not saved it.");
    EXPECT_TRUE(CmdCloseAll());
    EXPECT_FALSE(Exists(tempOut2));
    EXPECT_EQ(FileCount(), 0u);
}

// Sets the cancel flag when the engine starts on the file whose path contains a fragment.
class CancellingHost : public ScriptedHost {
public:
    explicit CancellingHost(std::string fragment) : fragment_(std::move(fragment)) {}
    // The base class is called first so that the label is still recorded. The label text names the
    // file being worked on, which makes it a fixed point in the run at which to cancel: with the
    // fragment F3.BAS, the labels for F1.BAS and F2.BAS pass without effect.
    void ProgressLabel(const std::string& text) override {
        ScriptedHost::ProgressLabel(text);
        if (text.find(fragment_) != std::string::npos) {
            gCancel = true;
        }
    }

private:
    std::string fragment_;
};

TEST_F(CommandsTest, SpruceAllCancelledOnTheThirdOfFiveFilesKeepsTheTwoSavedOnes) {
    // With the value 2 CmdSpruceAll stops to ask about overwriting, as a later test shows; 0 lets
    // the run go through without that question.
    Options.Files.Overwrite = 0;
    const auto paths = Sources({"F1.BAS", "F2.BAS", "F3.BAS", "F4.BAS", "F5.BAS"});
    ASSERT_EQ(CmdOpen(paths), OpenKind::MultiFile);
    CancellingHost cancelling("F3.BAS");
    // The scope is declared after the host it installs, so it is destroyed first and the host
    // outlives its use. Messages and status lines of this run must be read from cancelling, not
    // from the fixture's host.
    ScopedHost scope(cancelling);
    CmdSpruceAll();
    // The search runs through the recorded boxes by title. A null pointer afterwards means that
    // the box was not shown, and the ASSERT stops the test before the pointer is used.
    const MessageBoxCall* cancelBox = nullptr;
    for (const MessageBoxCall& box : cancelling.MessageBoxes()) {
        if (box.title == "Cancel Spruce") {
            cancelBox = &box;
        }
    }
    ASSERT_NE(cancelBox, nullptr);
    // The count covers finished files: F1 and F2 were saved, and F3, during which the flag was
    // raised, is not included.
    EXPECT_EQ(cancelBox->text,
              "Sprucing is being canceled for selected files.\r\nHowever, 2 file(s) have been "
              "processed.\r\n\r\nPlease check any spruced file to validate that everything is "
              "correct.");
    EXPECT_TRUE(Exists(dir.File("SPRUCBACK/F1.BAS")));
    EXPECT_TRUE(Exists(dir.File("SPRUCBACK/F2.BAS")));
    EXPECT_FALSE(Exists(dir.File("SPRUCBACK/F3.BAS")));
    EXPECT_FALSE(Exists(dir.File("SPRUCBACK/F4.BAS")));
    EXPECT_EQ(Read(paths[2]), MODULE_TEXT);
    EXPECT_EQ(FileCount(), 0u); // the selection was closed
    EXPECT_FALSE(AnyUnsaved);
    EXPECT_EQ(gCommandState, CommandState::NoFile);
    EXPECT_EQ(cancelling.StatusLines().back(), "Ready");
}

TEST_F(CommandsTest, SpruceAllOffersToDropTheOverwriteQuestionAndSpelling) {
    Options.Files.Overwrite = 2;
    Options.Spell.Enabled = true;
    const auto paths = Sources({"A.BAS"});
    ASSERT_EQ(CmdOpen(paths), OpenKind::SingleFile);
    host.AnswerMessageBox(MsgAnswer::Yes, "You have 'Ask before overwriting' Selected\r\n"
                                          "Do you want to cancel the Ask?")
        .AnswerMessageBox(MsgAnswer::Yes, "You have spell checking enabled\r\n"
                                          "Do you want to cancel Spell Check?");
    CmdSpruceAll();
    // Dropping the question turns 2 into 1, not into 0.
    EXPECT_EQ(Options.Files.Overwrite, 1);
    EXPECT_FALSE(Options.Spell.Enabled);
    EXPECT_TRUE(Exists(dir.File("SPRUCBACK/A.BAS")));
    EXPECT_FALSE(AnyUnsaved);
}

TEST_F(CommandsTest, SpruceAllKeepsAFileWhoseSaveFailedUnsaved) {
    Options.Files.Overwrite = 0;
    Options.Files.Backup = 1;
    // No directory can be created under /proc, so the backup cannot be written and the save must
    // fail. The spruced text then exists nowhere but in the temporary output, which is why that
    // file has to survive.
    Options.Files.BackupDirectory = "/proc/sprucer-no-such-dir";
    const auto paths = Sources({"A.BAS", "B.BAS"});
    ASSERT_EQ(CmdOpen(paths), OpenKind::MultiFile);
    CmdSpruceAll();
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_TRUE(yUnsaved[2]);
    EXPECT_TRUE(AnyUnsaved);
    EXPECT_TRUE(Exists(yTempOut[1]));
    EXPECT_TRUE(Told("File Not Saved"));
}

TEST_F(CommandsTest, ExitAsksToSaveAndAsksAgainWhenTheSaveLeftFilesUnsaved) {
    Options.Files.Backup = 1;
    Options.Files.BackupDirectory = "/proc/sprucer-no-such-dir";
    const std::string a = Source("A.BAS");
    ASSERT_EQ(CmdOpen({a}), OpenKind::SingleFile);
    ASSERT_TRUE(CmdSpruce());
    const std::string question =
        "You have Spruced files that are not saved. \r\nDo you want to save Spruced files?";
    host.AnswerMessageBox(MsgAnswer::Cancel, question);
    EXPECT_FALSE(CmdExitQuery());
    EXPECT_TRUE(yUnsaved[1]);

    // Two answers are queued for one call. Yes starts a save that fails, the file is still
    // unsaved, so the same question returns and Cancel ends the exit.
    host.AnswerMessageBox(MsgAnswer::Yes, question).AnswerMessageBox(MsgAnswer::Cancel, question);
    EXPECT_FALSE(CmdExitQuery()); // the save failed: asked again, then cancelled
    EXPECT_TRUE(Exists(yTempOut[1]));

    // Without the unusable directory the save succeeds, nothing is left unsaved, and the exit is
    // allowed after a single question.
    Options.Files.Backup = 0;
    host.AnswerMessageBox(MsgAnswer::Yes, question);
    EXPECT_TRUE(CmdExitQuery());
    EXPECT_TRUE(Exists(dir.File("SPRUCBACK/A.BAS")));
    CmdExitCleanup();
}

TEST_F(CommandsTest, ClosingNeverDeletesASavedFileWhoseNameEndsInTmp) {
    Options.Files.SaveInBackup = false;
    const std::string source = Source("NOTE.TMP");
    // The entry is built by hand, without opening or sprucing, so that the temporary's content is
    // known exactly.
    sbAppFileSetResize(1);
    MakeSprucedEntry(1, source, "SPRUCED\r\n");
    gCurFile = 1;
    ASSERT_TRUE(CmdSave());
    // After this save the output path is the user's own file, and its name ends in TMP. Closing
    // must tell it apart from a real temporary by something other than the name, or it would
    // delete the saved work.
    EXPECT_EQ(yTempOut[1], source);
    CmdClose();
    EXPECT_EQ(Read(source), "SPRUCED\r\n");
    // With SaveInBackup off the roles are swapped: the spruced text replaces the source, and the
    // old text goes to SPRUCBACK.
    EXPECT_EQ(Read(dir.File("SPRUCBACK/NOTE.TMP")), MODULE_TEXT);
}

// Only a read of Erl counts: the word itself, outside comments and strings, and not a member.
struct ErlCase {
    // The label becomes part of the test's name, so it must be unique and made of letters and
    // digits without blanks.
    const char* label;
    const char* text;
    bool reads;
};

// Built on AppTest rather than CommandsTest, so these cases run without this file's option values
// or the loading of the language file.
class ReadsErlTest : public AppTest, public ::testing::WithParamInterface<ErlCase> {};

TEST_P(ReadsErlTest, LooksForTheWordErlInTheCode) {
    const std::string path = dir.Write("M.BAS", GetParam().text);
    EXPECT_EQ(fblnSourceReadsErl(path), GetParam().reads) << GetParam().text;
}

// The cases come in pairs around each rule. Rem starts a comment, but Remark is an ordinary name,
// so the Erl after it counts. A trailing underscore carries a comment to the next line: in
// OnAContinuedCommentLine both following lines still belong to it, while in AfterAContinuedComment
// the note line ends it and the Erl below is code. Doubled quotes inside a string do not end it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsErlTest,
    ::testing::Values(
        ErlCase{"Assignment", "Sub A()\r\ngLastErrLine = Erl\r\nEnd Sub\r\n", true},
        ErlCase{"AnyCase", "MsgBox \"line \" & ERL()\r\n", true},
        ErlCase{"AfterALabelAndASeparator", "10 x = 1: y = erl\n", true},
        ErlCase{"InAComment", "x = 1 ' Erl tells the line\r\n", false},
        ErlCase{"InARemark", "10 Rem Erl\r\nx = 1: REM Erl\r\n", false},
        ErlCase{"RemAsPartOfAName", "Remark = Erl\r\n", true},
        ErlCase{"InAString", "MsgBox \"Erl\" & \"\"\"Erl\"\"\"\r\n", false},
        ErlCase{"OnAContinuedCommentLine", "' the handler _\r\n   reads Erl _\r\nErl too\r\nx = 1\r\n", false},
        ErlCase{"AfterAContinuedComment", "' the handler _\r\n   note\r\ny = Erl\r\n", true},
        ErlCase{"AMember", "x = gErrors.Erl\r\n", false},
        ErlCase{"PartOfAWord", "ErlText = 1: nErl = 2: Erl_ = 3\r\n", false}),
    [](const auto& info) { return std::string(info.param.label); });

// The desktop program looks at the whole project, whichever of its files the user chooses.
TEST_F(CommandsTest, AProjectWhoseSharedHandlerReadsErlKeepsTheChosenFilesLineNumbers) {
    // This option removes numeric labels such as the 10 in WORK.BAS. Erl reports such numbers, so
    // they have to stay when any file of the project reads it.
    Options.General.KillNumericLabels = true;
    const std::string work = Source("WORK.BAS", "Attribute VB_Name = \"Work\"\r\nSub Run()\r\n"
                                                "On Error GoTo Failed\r\n10 x = 1\r\nExit Sub\r\n"
                                                "Failed:\r\nNoteError\r\nEnd Sub\r\n");
    Source("ERRORS.BAS", "Attribute VB_Name = \"Errors\"\r\nSub NoteError()\r\n"
                         "gLine = Erl\r\nEnd Sub\r\n");
    const std::string vbp =
        dir.Write("P.VBP", "Module=Work; WORK.BAS\r\nModule=Errors; ERRORS.BAS\r\n");
    ProjectContents project;
    ASSERT_EQ(CmdOpen({vbp}, &project), OpenKind::Project);
    // The flag is set as soon as the project is opened, before files are chosen. Just WORK.BAS is
    // selected below, and it does not contain Erl itself.
    EXPECT_TRUE(gFileSetReadsErl);
    CmdProjectOk({work});
    ASSERT_TRUE(CmdSpruce());
    EXPECT_NE(Read(yTempOut[1]).find("\r\n10 x = 1\r\n"), std::string::npos)
        << Read(yTempOut[1]);

    host.AnswerMessageBox(MsgAnswer::Yes); // discard the spruced file
    ASSERT_TRUE(CmdCloseAll());
    EXPECT_FALSE(gFileSetReadsErl);
    // The same file opened alone is judged by its own text. No Erl is found, so the label goes and
    // the line no longer begins with 10.
    ASSERT_EQ(CmdOpen({work}), OpenKind::SingleFile);
    EXPECT_FALSE(gFileSetReadsErl);
    ASSERT_TRUE(CmdSpruce());
    EXPECT_EQ(Read(yTempOut[1]).find("10 x = 1"), std::string::npos) << Read(yTempOut[1]);
}

TEST_F(CommandsTest, TheExampleProjectReadsAllFiveSourcesInOrder) {
    const std::string vbp = std::string(SPRUCER_SOURCE_DIR) + "/examples/INVOICES.VBP";
    const ProjectContents p = ReadProjectFile(vbp);
    ASSERT_TRUE(p.readOk);
    std::vector<std::string> names;
    for (const ProjectEntry& e : p.available) {
        names.push_back(e.name);
        const std::string bytes = Read(e.path);
        EXPECT_NE(bytes.find("\r\n"), std::string::npos) << e.name;
        // The first line feed must be the second byte of the first CR LF pair, which shows that no
        // bare line feed comes before it.
        EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << e.name;
        EXPECT_NE(bytes.find('\xE9'), std::string::npos) << e.name << " holds no Windows-1252 byte";
    }
    EXPECT_THAT(names,
                ElementsAre("MAIN.FRM", "ABOUT.FRM", "UTIL.BAS", "GLOBALS.BAS", "CUSTOMER.CLS"));
    EXPECT_THAT(p.other, ElementsAre("Object= COMDLG32.OCX", "Reference=OLE Automation"));
}

} // namespace
} // namespace sprucer::testing

namespace sprucer::testing {
namespace {

// Takes over the set-up of CommandsTest under a suite name of its own, so it can be selected
// separately.
class ExampleTest : public CommandsTest {};

TEST_F(ExampleTest, TheExampleProjectSprucesAndSavesIntoItsBackupDirectory) {
    const std::string examples = std::string(SPRUCER_SOURCE_DIR) + "/examples";
    // The files are copied so that the run writes its SPRUCBACK into the temporary directory and
    // leaves the examples as they are.
    for (const auto& e : std::filesystem::directory_iterator(examples)) {
        if (e.is_regular_file()) { // not the SPRUCBACK of an earlier run of the example
            std::filesystem::copy_file(e.path(), dir.File(e.path().filename().string()));
        }
    }
    if (!IfbIsInitialized()) {
        IfbInit();
    }
    // The profile must be named before sbGetINIInfo reads it. The options then come from the
    // example's own settings and can replace those of the constructor, so the two that matter here
    // are checked before the run.
    sbSetProfileFile(dir.File("sprucer.ini"));
    sbGetINIInfo();
    sbSetProfileFile("");
    EXPECT_FALSE(Options.Indentation.AsIs);
    EXPECT_EQ(Options.Files.Overwrite, 0);

    ProjectContents pane;
    ASSERT_EQ(CmdOpen({dir.File("INVOICES.VBP")}, &pane), OpenKind::Project);
    std::vector<std::string> paths;
    for (const ProjectEntry& e : pane.available) {
        paths.push_back(e.path);
    }
    ASSERT_EQ(paths.size(), 5u);
    CmdProjectOk(paths);
    CmdSpruceAll();
    EXPECT_FALSE(AnyUnsaved);
    for (const char* name : {"MAIN.FRM", "ABOUT.FRM", "UTIL.BAS", "GLOBALS.BAS", "CUSTOMER.CLS"}) {
        SCOPED_TRACE(name);
        const std::string out = Read(dir.File(std::string("SPRUCBACK/") + name));
        ASSERT_FALSE(out.empty());
        EXPECT_NE(out, Read(dir.File(name))); // badly indented on purpose: it changes
        // The copy is compared with the file it was made from, since the run could have changed
        // the copy.
        EXPECT_EQ(Read(dir.File(name)), Read(examples + "/" + name)); // the source stays
        EXPECT_NE(out.find('\xE9'), std::string::npos); // Windows-1252 bytes come through
        EXPECT_EQ(out.find('\t'), std::string::npos);   // tabs became blanks
        // Visits every line feed of the output and requires a carriage return just before it, so
        // one bare line end anywhere fails the test.
        for (std::size_t i = out.find('\n'); i != std::string::npos; i = out.find('\n', i + 1)) {
            ASSERT_EQ(out[i - 1], '\r') << "line end at byte " << i;
        }
        // Cuts the name at its first dot: MAIN.FRM gives MAIN, and the log is looked for as
        // MAIN.LOG.
        const std::string base = std::string(name).substr(0, std::string(name).find('.'));
        EXPECT_TRUE(Exists(dir.File("SPRUCBACK/" + base + ".LOG")));
    }
}

} // namespace
} // namespace sprucer::testing
