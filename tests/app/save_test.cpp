// Saving a spruced file: backup rules, run-log names, and that no failure loses the source.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "app/file_ops.h"
#include "app/file_set.h"
#include "app/project_file.h"
#include "app/save.h"
#include "app_fixture.h"
#include "engine/engine_state.h"
#include "engine/options.h"

namespace sprucer::testing {
namespace {

// Runs saves of spruced entry 1 and checks which text ends up in which file, in place or in the
// backup directory. The source, the result and the run log have different contents, so reading a
// file back shows which of them it holds. Options must be set before Save, and temporary paths
// must be copied out of yTempOut and yTempLog beforehand, because a successful save redirects
// those fields to the final files. DenyUnder and FailNth are put in place through SetFileOps to
// make chosen file operations fail, after which the source and older files are compared with their
// earlier contents.
const std::string ORIGINAL = "Sub A()\r\nx=1\r\nEnd Sub\r\n";
const std::string SPRUCED = "Sub A()\r\n    x = 1\r\nEnd Sub\r\n";
const std::string RUNLOG = "Sprucer Log for: A.BAS\r\n";

class SaveTest : public AppTest {
protected:
    // A source A.BAS in dir with a spruced entry 1 for it.
    std::string Prepare(const std::string& name = "A.BAS") {
        const std::string source = dir.Write(name, ORIGINAL);
        // The entry number matches the one Save passes on, so a test prepares one source at a
        // time.
        MakeSprucedEntry(1, source, SPRUCED, RUNLOG);
        return source;
    }
    bool Save() {
        // Starts as false so that a save that returns without setting it counts as failed.
        bool ok = false;
        sbSaveAFile(1, ok);
        return ok;
    }
    // Names a file in the default backup directory; it does not follow
    // Options.Files.BackupDirectory.
    std::string Back(const std::string& name = "A.BAS") const {
        return dir.File("SPRUCBACK/" + name);
    }
};

TEST_F(SaveTest, SaveInBackupKeepsTheSourceAndPutsTheResultAndLogIntoSprucback) {
    const std::string source = Prepare();
    // Taken before the save, since the fields name the files in SPRUCBACK afterwards and the
    // temporary files could no longer be checked.
    const std::string tempOut = yTempOut[1];
    const std::string tempLog = yTempLog[1];
    ASSERT_TRUE(Save());
    EXPECT_EQ(Read(source), ORIGINAL);
    EXPECT_EQ(Read(Back()), SPRUCED);
    EXPECT_EQ(Read(Back("A.LOG")), RUNLOG);
    EXPECT_EQ(yTempOut[1], Back());
    EXPECT_EQ(yTempLog[1], Back("A.LOG"));
    // Empty because the source was not moved: in this mode the copy in SPRUCBACK is the result,
    // not a backup.
    EXPECT_EQ(yBackup[1], "");
    EXPECT_TRUE(ySaved[1]);
    EXPECT_FALSE(Exists(tempOut));
    EXPECT_FALSE(Exists(tempLog));
    EXPECT_EQ(host.StatusLines().back(), source + " Has Been Saved");
    EXPECT_TRUE(LeftOvers(dir.Path()).empty());
}

TEST_F(SaveTest, SaveInPlaceMovesTheSourceToTheBackupAndTheResultTakesItsPlace) {
    Options.Files.SaveInBackup = false;
    const std::string source = Prepare();
    ASSERT_TRUE(Save());
    EXPECT_EQ(Read(source), SPRUCED);
    EXPECT_EQ(Read(Back()), ORIGINAL);
    // The log goes where the result goes, so here it lies beside the source and not in SPRUCBACK.
    EXPECT_EQ(Read(dir.File("A.LOG")), RUNLOG);
    // The output names the spruced file, the backup has its own field.
    EXPECT_EQ(yFile[1], source);
    EXPECT_EQ(yTempOut[1], source);
    EXPECT_EQ(yBackup[1], Back());
    EXPECT_EQ(yTempLog[1], dir.File("A.LOG"));
    EXPECT_TRUE(LeftOvers(dir.Path()).empty());
}

TEST_F(SaveTest, SaveInPlaceKeepsTheSourcesPermissions) {
    Options.Files.SaveInBackup = false;
    const std::string source = Prepare();
    // An unusual mode, so that a result created with common defaults such as 0644 or 0600 would be
    // noticed.
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    ASSERT_TRUE(Save());
    struct stat st {};
    ASSERT_EQ(::stat(source.c_str(), &st), 0);
    // The mask keeps the permission, set-id and sticky bits and drops the file type bits that
    // st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

struct BackupDirCase {
    const char* label;
    std::int16_t backup;
    const char* directory; // "<shm>" stands for a directory under /dev/shm
    const char* expected;  // relative to the source's directory, or "<shm>"
};

class BackupDirectoryTest : public SaveTest, public ::testing::WithParamInterface<BackupDirCase> {};

TEST_P(BackupDirectoryTest, ChoosesTheBackupDirectoryByTheOptions) {
    const BackupDirCase& c = GetParam();
    std::string shm;
    if (std::string(c.directory) == "<shm>" || std::string(c.expected) == "<shm>") {
        // A writable array, because mkdtemp replaces the six X characters in place; the finished
        // name is then copied into shm.
        char pattern[] = "/dev/shm/sprucer-back-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            GTEST_SKIP() << "no /dev/shm";
        }
        shm = pattern;
    }
    Options.Files.SaveInBackup = false;
    Options.Files.Backup = c.backup;
    Options.Files.BackupDirectory = std::string(c.directory) == "<shm>" ? shm : c.directory;
    const std::string source = Prepare();
    const std::string expectedDir = std::string(c.expected) == "<shm>" ? shm : dir.File(c.expected);
    // Asked before saving, so a wrong choice of directory shows up separately from a failed save.
    EXPECT_EQ(fsBackupDirectoryFor(source), expectedDir);
    ASSERT_TRUE(Save()) << fsLastSaveProblem();
    EXPECT_EQ(Read(expectedDir + "/A.BAS"), ORIGINAL);
    EXPECT_EQ(Read(source), SPRUCED);
    if (!shm.empty()) {
        // This directory lies outside dir, so the test removes it itself.
        std::filesystem::remove_all(shm);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BackupDirectoryTest,
    ::testing::Values(BackupDirCase{"Default", 0, "", "SPRUCBACK"},
                      BackupDirCase{"DirectoryIgnoredWithBackup0", 0, "OLD", "SPRUCBACK"},
                      BackupDirCase{"Relative", 1, "OLD", "OLD"},
                      BackupDirCase{"RelativeWindowsStyle", 1, "OLD\\V1\\", "OLD/V1"},
                      BackupDirCase{"EmptyWithBackup1", 1, "", "SPRUCBACK"},
                      BackupDirCase{"OtherFileSystem", 1, "<shm>", "<shm>"}),
    [](const auto& info) { return std::string(info.param.label); });

struct OverwriteCase {
    const char* label;
    std::int16_t overwrite;
    int answer; // 0 none asked, else the MsgAnswer given
    bool saved;
};

class OverwriteTest : public SaveTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, AnExistingBackupIsReplacedOrKeptByTheOption) {
    const OverwriteCase& c = GetParam();
    Options.Files.SaveInBackup = false;
    Options.Files.Overwrite = c.overwrite;
    const std::string source = Prepare();
    std::filesystem::create_directory(dir.File("SPRUCBACK"));
    dir.Write("SPRUCBACK/A.BAS", "OLD BACKUP\r\n");
    // The answer has to be registered before Save, since the question comes up during that call.
    // With 0 nothing is registered, as no question is expected.
    if (c.answer != 0) {
        host.AnswerMessageBox(static_cast<MsgAnswer>(c.answer),
                              "A Backup of File A.BAS already exists.");
    }
    const std::string tempOut = yTempOut[1];
    EXPECT_EQ(Save(), c.saved);
    if (c.saved) {
        EXPECT_EQ(Read(Back()), ORIGINAL);
        EXPECT_EQ(Read(source), SPRUCED);
    } else {
        EXPECT_EQ(Read(Back()), "OLD BACKUP\r\n");
        EXPECT_EQ(Read(source), ORIGINAL);
        // After a refusal the temporary output must survive and yTempOut must still name it, or
        // the spruced text would be lost although nothing was saved.
        EXPECT_EQ(Read(tempOut), SPRUCED);
        ASSERT_FALSE(host.MessageBoxes().empty());
        EXPECT_EQ(host.MessageBoxes().back().text, "File Not Saved");
        EXPECT_EQ(host.MessageBoxes().back().title, "Not Saved");
        EXPECT_EQ(yTempOut[1], tempOut);
    }
}

// Values 0 and 1 both replace the old backup without asking; 2 asks, and No stops the whole save.
INSTANTIATE_TEST_SUITE_P(Rules, OverwriteTest,
                         ::testing::Values(OverwriteCase{"Overwrite0", 0, 0, true},
                                           OverwriteCase{"Overwrite1", 1, 0, true},
                                           OverwriteCase{"AskYes", 2, int(MsgAnswer::Yes), true},
                                           OverwriteCase{"AskNo", 2, int(MsgAnswer::No), false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveTest, LogFileGetNamesAndAsksByLogOverwrite) {
    // The base keeps its final dot, so adding LOG or L01 gives the full name. The steps below
    // build on each other: each file written takes a name that the next call has to deal with.
    const std::string base = dir.File("MAIN.");
    Options.Files.LogOverwrite = 1;
    EXPECT_EQ(fsLogFileGet(base), dir.File("MAIN.LOG")); // nothing there: no question
    dir.Write("MAIN.LOG", "x");
    Options.Files.LogOverwrite = 0;
    EXPECT_EQ(fsLogFileGet(base), dir.File("MAIN.LOG"));
    Options.Files.LogOverwrite = 1;
    host.AnswerMessageBox(MsgAnswer::Yes,
                          "Logfile " + base + "LOG Exists.\r\nDo you want to overwrite?");
    EXPECT_EQ(fsLogFileGet(base), dir.File("MAIN.LOG"));
    host.AnswerMessageBox(MsgAnswer::No, "Do you want to overwrite?");
    EXPECT_EQ(fsLogFileGet(base), "");
    EXPECT_EQ(host.MessageBoxes().back().title, "Overwrite Log");
    // Numbering starts at 01 once MAIN.LOG is taken. Writing MAIN.L01 by hand then moves the next
    // free name on to MAIN.L02.
    Options.Files.LogOverwrite = 2;
    EXPECT_EQ(fsLogFileGet(base), dir.File("MAIN.L01"));
    dir.Write("MAIN.L01", "x");
    EXPECT_EQ(fsLogFileGet(base), dir.File("MAIN.L02"));
    // A value outside 0 to 2 yields no name, the same empty result as the answer No.
    Options.Files.LogOverwrite = 7;
    EXPECT_EQ(fsLogFileGet(base), "");
}

TEST_F(SaveTest, LogFileGetGivesUpAfterNinetyNineNumberedLogs) {
    const std::string base = dir.File("MAIN.");
    dir.Write("MAIN.LOG", "x");
    for (int i = 1; i <= MAX_NUMBERED_LOGS; ++i) {
        char name[16];
        // Two digits with a leading zero match the names the search tries, from MAIN.L01 onwards.
        // Without the zero, the first nine would leave free names.
        std::snprintf(name, sizeof name, "MAIN.L%02d", i);
        dir.Write(name, "x");
    }
    Options.Files.LogOverwrite = 2;
    EXPECT_EQ(fsLogFileGet(base), "");
    // The message speaks of 100 files because MAIN.LOG counts along with the 99 numbered ones.
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text,
              "You have already created 100 logfiles in the directory\r\n" + dir.Path() +
                  "/Please delete some log files and save again");
    EXPECT_EQ(host.MessageBoxes()[0].title, "Too Many Log Files");
}

TEST_F(SaveTest, LogBaseIsCutInTheFileNameNeverInADirectory) {
    // The dot in app.v2 must not be taken for the start of an extension. Within the file name the
    // first dot counts, so MAIN.OLD.BAS gives MAIN. and not MAIN.OLD., and a name without a dot
    // gets one added.
    EXPECT_EQ(fsLogBaseOf("/w/app.v2/MAIN.BAS"), "/w/app.v2/MAIN.");
    EXPECT_EQ(fsLogBaseOf("/w/MAIN.OLD.BAS"), "/w/MAIN.");
    EXPECT_EQ(fsLogBaseOf("/w/app.v2/README"), "/w/app.v2/README.");
    EXPECT_EQ(fsLogBaseOf("MAIN.BAS"), "MAIN.");
}

struct LogRuleCase {
    const char* label;
    std::int16_t logOverwrite;
    int answer;           // 0 none asked
    const char* savedLog; // "" none saved
    bool toldNotSaved;
};

class LogRuleTest : public SaveTest, public ::testing::WithParamInterface<LogRuleCase> {};

TEST_P(LogRuleTest, TheRunLogIsSavedByTheLogRule) {
    const LogRuleCase& c = GetParam();
    Options.Files.LogOverwrite = c.logOverwrite;
    Prepare();
    std::filesystem::create_directory(dir.File("SPRUCBACK"));
    dir.Write("SPRUCBACK/A.LOG", "OLD LOG\r\n");
    if (c.answer != 0) {
        host.AnswerMessageBox(static_cast<MsgAnswer>(c.answer), "Do you want to overwrite?");
    }
    const std::string tempLog = yTempLog[1];
    // The save succeeds in all four cases: declining to overwrite the log loses the log, not the
    // spruced result.
    ASSERT_TRUE(Save());
    if (*c.savedLog != 0) {
        EXPECT_EQ(Read(Back(c.savedLog)), RUNLOG);
        EXPECT_EQ(yTempLog[1], Back(c.savedLog));
    } else {
        // An empty field means that the entry has no log, so it does not point to the temporary
        // file, which is gone by then.
        EXPECT_EQ(yTempLog[1], "");
    }
    // Skipped where the new log takes the name A.LOG, since the old one is then meant to be
    // replaced.
    if (std::string(c.savedLog) != "A.LOG") {
        EXPECT_EQ(Read(Back("A.LOG")), "OLD LOG\r\n");
    }
    EXPECT_FALSE(Exists(tempLog));
    EXPECT_EQ(Told("was not saved"), c.toldNotSaved);
}

// With the old A.LOG in place, 0 replaces it, 1 follows the answer and 2 takes A.L01. Only a No
// leads to the notice that the log was not saved.
INSTANTIATE_TEST_SUITE_P(Rules, LogRuleTest,
                         ::testing::Values(LogRuleCase{"Overwrite", 0, 0, "A.LOG", false},
                                           LogRuleCase{"AskYes", 1, int(MsgAnswer::Yes), "A.LOG",
                                                       false},
                                           LogRuleCase{"AskNo", 1, int(MsgAnswer::No), "", true},
                                           LogRuleCase{"Cycle", 2, 0, "A.L01", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveTest, ASourceNamedLikeItsLogKeepsItsBackupAndTheLogTakesANumberedName) {
    Options.Files.SaveInBackup = false;
    // Overwriting logs is allowed here, and the log name made from NOTES.LOG is NOTES.LOG itself.
    // Using it would replace the spruced source with the run log, so the numbered name is taken
    // even though the option does not ask for numbering.
    Options.Files.LogOverwrite = 0;
    const std::string source = Prepare("NOTES.LOG");
    ASSERT_TRUE(Save());
    EXPECT_EQ(Read(source), SPRUCED);
    EXPECT_EQ(Read(dir.File("NOTES.L01")), RUNLOG);
    EXPECT_EQ(Read(Back("NOTES.LOG")), ORIGINAL);
}

TEST_F(SaveTest, ABackupDirectoryThatIsTheSourcesOwnIsRefused) {
    Options.Files.SaveInBackup = false;
    Options.Files.Backup = 1;
    // A dot resolves to the source's own directory, where the backup path would equal the source
    // path and the two would overwrite each other.
    Options.Files.BackupDirectory = ".";
    const std::string source = Prepare();
    EXPECT_FALSE(Save());
    EXPECT_EQ(Read(source), ORIGINAL);
    EXPECT_TRUE(Told("File Not Saved"));
}

// Fails every call the save makes under one directory with EACCES, as an unwritable
// directory does for an ordinary user (the tests may run as root, who may write anyway).
class DenyUnder : public FileOps {
public:
    // The added slash limits the match to entries inside the directory: with /tmp/x, the path
    // /tmp/x/A.BAS is denied but /tmp/x2/A.BAS is not.
    explicit DenyUnder(std::string dir) : dir_(std::move(dir) + "/") {}
    int MakeDirectory(const std::string& p) override {
        return Denied(p) ? EACCES : FileOps::MakeDirectory(p);
    }
    int CreateUnique(std::string& pattern, mode_t mode, int& fd) override {
        return Denied(pattern) ? EACCES : FileOps::CreateUnique(pattern, mode, fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        // Either end is enough, because a rename changes the directories of both names.
        return Denied(from) || Denied(to) ? EACCES : FileOps::Rename(from, to);
    }
    int Remove(const std::string& p) override { return Denied(p) ? EACCES : FileOps::Remove(p); }

private:
    bool Denied(const std::string& p) const { return p.rfind(dir_, 0) == 0; }
    std::string dir_;
};

TEST_F(SaveTest, AnUnwritableSourceDirectoryLeavesEverythingAsItWas) {
    Options.Files.SaveInBackup = false;
    const std::string source = Prepare();
    std::filesystem::create_directory(dir.File("SPRUCBACK"));
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    DenyUnder deny(dir.Path());
    // The object lives on the stack, so it has to be taken out again before the test returns. That
    // happens right after the save, ahead of the checks.
    SetFileOps(&deny);
    const std::string tempOut = yTempOut[1];
    EXPECT_FALSE(Save());
    SetFileOps(nullptr);
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(Read(source), ORIGINAL);
    EXPECT_EQ(Read(tempOut), SPRUCED);
    // The entry stays marked as unsaved and keeps its temporary output, so the same result can be
    // saved again later.
    EXPECT_TRUE(yUnsaved[1]);
    EXPECT_EQ(yTempOut[1], tempOut);
    EXPECT_TRUE(Told("File Not Saved\r\n\r\n" + source + "\r\nPermission denied"));
    EXPECT_NE(fsLastSaveProblem().find("Permission denied"), std::string::npos);
}

TEST_F(SaveTest, ABackupDirectoryThatCannotBeCreatedIsReported) {
    Options.Files.SaveInBackup = false;
    Options.Files.Backup = 1;
    // Ordinary directories cannot be created under /proc, not even by root, so this fails whatever
    // user runs the tests.
    Options.Files.BackupDirectory = "/proc/sprucer-no-such-dir/back";
    const std::string source = Prepare();
    EXPECT_FALSE(Save());
    EXPECT_EQ(Read(source), ORIGINAL);
    EXPECT_TRUE(Told("cannot create the backup directory"));
}

TEST_F(SaveTest, ATargetThatCannotBeReplacedIsReportedAndTheSourceIsKept) {
    Options.Files.SaveInBackup = false;
    // Overwriting without a question lets the save go on to the file operations instead of
    // stopping at a message box.
    Options.Files.Overwrite = 0;
    const std::string source = Prepare();
    // A directory where the backup must go: the rename into place fails.
    std::filesystem::create_directories(dir.File("SPRUCBACK/A.BAS/inside"));
    EXPECT_FALSE(Save());
    EXPECT_EQ(Read(source), ORIGINAL);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("SPRUCBACK/A.BAS/inside")));
    EXPECT_TRUE(Told("File Not Saved"));
    EXPECT_TRUE(LeftOvers(dir.Path()).empty());
}

TEST_F(SaveTest, AnEntryWithoutOutputIsNotSaved) {
    const std::string source = dir.Write("A.BAS", ORIGINAL);
    // Makes room for entry 1, which then gets a source name but no output, as if it had been
    // listed and never spruced.
    sbAppFileSetResize(1);
    yFile[1] = source;
    EXPECT_FALSE(Save());
    EXPECT_TRUE(Told("there is no spruced output to save"));
    EXPECT_FALSE(Exists(Back()));
}

// Fails exactly one call - the n-th of those that read or change the file system.
class FailNth : public FileOps {
public:
    // Counting starts at 1: with n = 3 the first two calls go through, the third fails and later
    // ones work again. So the clean-up after the failure runs on working operations.
    explicit FailNth(int n) : n_(n) {}
    int calls() const { return calls_; }
    int MakeDirectory(const std::string& p) override {
        return Hit() ? EIO : FileOps::MakeDirectory(p);
    }
    int OpenRead(const std::string& p, int& fd) override {
        return Hit() ? EIO : FileOps::OpenRead(p, fd);
    }
    int CreateUnique(std::string& pattern, mode_t mode, int& fd) override {
        return Hit() ? ENOSPC : FileOps::CreateUnique(pattern, mode, fd);
    }
    int Read(int fd, char* b, std::size_t s, std::size_t& got) override {
        return Hit() ? EIO : FileOps::Read(fd, b, s, got);
    }
    int Write(int fd, const char* d, std::size_t s) override {
        return Hit() ? ENOSPC : FileOps::Write(fd, d, s);
    }
    int Sync(int fd) override { return Hit() ? EIO : FileOps::Sync(fd); }
    int Close(int fd) override {
        if (Hit()) {
            // Without the real close, every tested close failure would leak a descriptor, and the
            // loop that uses this class would gather them.
            FileOps::Close(fd); // the descriptor is gone either way, as with a real close
            return EIO;
        }
        return FileOps::Close(fd);
    }
    int Rename(const std::string& f, const std::string& t) override {
        // EXDEV is what a rename across file systems returns, so this also exercises how the save
        // reacts when a rename is not possible there.
        return Hit() ? EXDEV : FileOps::Rename(f, t);
    }
    int Remove(const std::string& p) override { return Hit() ? EIO : FileOps::Remove(p); }
    int SyncDirectory(const std::string& d) override {
        return Hit() ? EIO : FileOps::SyncDirectory(d);
    }

private:
    // Has to be called once per operation, successful or not, since the counter also tells the
    // test whether call n was ever reached.
    bool Hit() { return ++calls_ == n_; }
    int n_;
    int calls_ = 0;
};

struct StepCase {
    const char* label;
    bool inPlace;
    bool oldBackup; // a previous backup / saved copy exists
    bool oldLog;    // a previous run log exists
};

class FailEveryStepTest : public SaveTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FailEveryStepTest, AFailureAtAnyStepLeavesTheSourceAndEveryOldFileIntact) {
    const StepCase& c = GetParam();
    Options.Files.SaveInBackup = !c.inPlace;
    Options.Files.Overwrite = 0;
    Options.Files.LogOverwrite = 0;
    const std::string oldBackup = "OLD BACKUP\r\n";
    const std::string oldLog = "OLD LOG\r\n";
    // The log lies beside the result, so its place depends on the mode.
    const std::string logPath = c.inPlace ? dir.File("A.LOG") : Back("A.LOG");
    bool succeeded = false;
    int failedRounds = 0;
    // Moves the failure one call further each round until a save finishes without reaching it. If
    // a save made 40 calls, rounds 1 to 40 would each hit one, and round 41 would see 40 < 41 and
    // end the loop. The limit only stops a save that never gets through, which the check after the
    // loop reports.
    for (int n = 1; n < 200 && !succeeded; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        // A round can succeed although a call failed, leaving new files behind, so the start state
        // is rebuilt. Prepare also rewrites the source, which a save in place has replaced.
        std::filesystem::remove_all(dir.File("SPRUCBACK"));
        std::filesystem::remove(dir.File("A.LOG"));
        const std::string source = Prepare();
        if (c.oldBackup) {
            std::filesystem::create_directory(dir.File("SPRUCBACK"));
            dir.Write("SPRUCBACK/A.BAS", oldBackup);
        }
        if (c.oldLog) {
            std::filesystem::create_directories(DirectoryOf(logPath));
            dir.Write(c.inPlace ? "A.LOG" : "SPRUCBACK/A.LOG", oldLog);
        }
        const std::string tempOut = yTempOut[1];
        const std::string tempLog = yTempLog[1];
        // Created after the preparation, so the count covers the calls of the save alone.
        FailNth ops(n);
        SetFileOps(&ops);
        bool ok = false;
        sbSaveAFile(1, ok);
        SetFileOps(nullptr);
        if (ops.calls() < n) {
            // Nothing failed: the save must be complete.
            ASSERT_TRUE(ok) << fsLastSaveProblem();
            succeeded = true;
        }
        // Also reached when the failing call did not matter to the outcome. A reported success
        // must then still be complete: result, original and log all in their places.
        if (ok) {
            EXPECT_EQ(Read(c.inPlace ? source : Back()), SPRUCED);
            EXPECT_EQ(Read(c.inPlace ? Back() : source), ORIGINAL);
            EXPECT_EQ(Read(logPath), RUNLOG);
        } else {
            ++failedRounds;
            // A failed save must undo what it had done: old files have their old contents again,
            // and files that did not exist before are gone.
            EXPECT_EQ(Read(source), ORIGINAL);
            if (c.oldBackup) {
                EXPECT_EQ(Read(Back()), oldBackup);
            } else {
                EXPECT_FALSE(Exists(Back()));
            }
            if (c.oldLog) {
                EXPECT_EQ(Read(logPath), oldLog);
            } else {
                EXPECT_FALSE(Exists(logPath));
            }
            // Both temporary files must remain as well, since they hold the only copy of the
            // result and its log.
            EXPECT_EQ(Read(tempOut), SPRUCED);
            EXPECT_EQ(Read(tempLog), RUNLOG);
            EXPECT_EQ(yTempOut[1], tempOut);
            EXPECT_FALSE(ySaved[1]);
            EXPECT_TRUE(Told("File Not Saved\r\n\r\n" + source));
            EXPECT_TRUE(LeftOvers(dir.Path()).empty());
        }
        // Undo this round's entry for the next.
        yTempOut[1].clear();
        // The temporary files are unlinked by the paths saved earlier; after a successful save
        // they may be gone already, and the result of unlink is ignored.
        yTempLog[1].clear();
        ySaved[1] = false;
        ::unlink(tempOut.c_str());
        ::unlink(tempLog.c_str());
    }
    EXPECT_TRUE(succeeded);
    // Guards against a test that passes without testing anything, for example if the save stopped
    // going through the replaceable operations: the first round would then succeed with no
    // failures counted.
    EXPECT_GT(failedRounds, 10); // every copy, sync, rename and directory sync was hit
}

// Each mode runs with and without earlier files, because restoring an old file and removing a new
// one are different ways back after a failure.
INSTANTIATE_TEST_SUITE_P(Steps, FailEveryStepTest,
                         ::testing::Values(StepCase{"InPlaceFresh", true, false, false},
                                           StepCase{"InPlaceOverOldFiles", true, true, true},
                                           StepCase{"InBackupFresh", false, false, false},
                                           StepCase{"InBackupOverOldFiles", false, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace sprucer::testing
