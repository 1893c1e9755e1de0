/*
 * Exercises the file-name helpers: splitting and shortening names, testing for files, making and
 * deleting temporary files, and writing the status bar caption. The pure string functions run from
 * tables of input and expected output, while the others work on real files in a TempDir or on a
 * scripted host. Errors show up in the global Status, which outlives a single call, so tests set
 * it to a known value before the call they check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/scoped_env.h"
#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "support/filename.h"
#include "support/status.h"

namespace sprucer {
namespace {

using testing::TempDir;

// The four expected parts, joined in order, give back the input without its outer blanks. The
// colon stays with the drive, the last separator with the path and the dot with the extension.
struct ParseCase {
    const char* file;
    const char* drive;
    const char* path;
    const char* base;
    const char* ext;
};

class ParseName : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseName, SplitsIntoFourParts) {
    const ParseCase& c = GetParam();
    // No row expects "x" in any part, so each output must be written even when the part is empty.
    std::string drive = "x";
    std::string path = "x";
    std::string base = "x";
    std::string ext = "x";
    FnbParseName(c.file, drive, path, base, ext);
    EXPECT_EQ(drive, c.drive);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(ext, c.ext);
}

// The extension starts at the last dot behind the last separator. So ARCHIVE.TAR.GZ yields .GZ,
// the dot in /home/.wine/Module does not count, and .profile is all extension with an empty base.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseName,
    ::testing::Values(ParseCase{"C:\\VB\\PROJ\\FORM1.FRM", "C:", "\\VB\\PROJ\\", "FORM1", ".FRM"},
                      ParseCase{"FORM1", "", "", "FORM1", ""},
                      ParseCase{".profile", "", "", "", ".profile"},
                      ParseCase{"ARCHIVE.TAR.GZ", "", "", "ARCHIVE.TAR", ".GZ"},
                      ParseCase{"/home/ann/src/Form1.frm", "", "/home/ann/src/", "Form1", ".frm"},
                      ParseCase{"  a\\b/c.d  ", "", "a\\b/", "c", ".d"},
                      ParseCase{"/home/.wine/Module", "", "/home/.wine/", "Module", ""},
                      ParseCase{"dir/", "", "dir/", "", ""}));

TEST(ParseName, BlankNameRaises) {
    std::string d;
    std::string p;
    std::string b;
    std::string e;
    for (const char* bad : {"", "   "}) {
        // Cleared in each round, so the second bad name cannot pass on the Status left by the
        // first.
        Status = 0;
        try {
            FnbParseName(bad, d, p, b, e);
            // Reached only if nothing was thrown; it fails and leaves the test at once.
            FAIL();
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), PACKAGE_ERROR);
        }
        EXPECT_EQ(Status, STATUS_INVALID_ARGUMENT);
    }
}

struct FitCase {
    const char* name;
    std::int16_t size;
    const char* result;
};

class FitName : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitName, FitsIntoTheWidth) {
    std::string name = GetParam().name;
    FnbFitName(name, GetParam().size);
    EXPECT_EQ(name, GetParam().result);
    // The width is raised to at least 0 before the cast, because a negative value would turn into
    // a huge unsigned one and make the check meaningless.
    EXPECT_LE(name.size(), static_cast<std::size_t>(std::max<int>(GetParam().size, 0)));
}

// The long name has 19 characters, so width 19 leaves it alone. At 18 one directory level gives
// way to dots: 3 + 3 + 12. At 17 only the drive is left before them: 2 + 3 + 12. Below that the
// end of the file name is cut, so 12 keeps 7 of its letters. Directories are kept whole or
// dropped, which is why the /home/ann row gives 22 characters for a width of 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitName,
    ::testing::Values(FitCase{"C:\\A\\B\\LONGNAME.BAS", 12, "C:...LONGNAM"},
                      FitCase{"C:\\A\\B\\LONGNAME.BAS", 3, ""},
                      FitCase{"C:\\A\\B\\LONGNAME.BAS", 40, "C:\\A\\B\\LONGNAME.BAS"},
                      FitCase{"C:\\A\\B\\LONGNAME.BAS", 19, "C:\\A\\B\\LONGNAME.BAS"},
                      FitCase{"C:\\A\\B\\LONGNAME.BAS", 18, "C:\\...LONGNAME.BAS"},
                      FitCase{"C:\\A\\B\\LONGNAME.BAS", 17, "C:...LONGNAME.BAS"},
                      FitCase{"C:\\A\\B\\LONGNAME.BAS", 16, "C:...LONGNAME.BA"},
                      FitCase{"C:\\AB\\CD\\EF\\X.BAS", 15, "C:\\AB\\...X.BAS"},
                      FitCase{"LONGDRIVE:\\A\\X.BAS", 5, "LONGD"},
                      FitCase{"/home/ann/projects/big/Form1.frm", 24, "/home/ann/...Form1.frm"},
                      FitCase{"/abc", 0, ""}));

TEST(FileExists, OnlyRegularFilesAfterLinks) {
    TempDir dir;
    const std::string file = dir.Write("a.bas", "x");
    ASSERT_EQ(::symlink(file.c_str(), dir.File("link.bas").c_str()), 0);
    // The relative target is looked up beside the link, where no such file exists.
    ASSERT_EQ(::symlink("missing", dir.File("dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_TRUE(fblnFileExists(file));
    EXPECT_TRUE(fblnFileExists(dir.File("link.bas")));
    EXPECT_FALSE(fblnFileExists(dir.File("dangling")));
    EXPECT_FALSE(fblnFileExists(dir.File("fifo")));
    EXPECT_FALSE(fblnFileExists(dir.Path()));
    EXPECT_FALSE(fblnFileExists(dir.File("none")));
    // An empty name is simply not a file; unlike FnbParseName, this function does not raise for
    // it.
    EXPECT_FALSE(fblnFileExists(""));
    EXPECT_FALSE(fblnFileExists("C:\\VB\\FORM1.FRM"));
}

TEST(WinDir, WithAndWithoutSlash) {
    const std::string with = fsGetWinDir(true);
    const std::string without = fsGetWinDir(false);
    // Fatal because back() on an empty string is undefined.
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(with, without + "/");
    EXPECT_NE(without.back(), '/');
}

struct SplitCase {
    const char* full;
    const char* file;
    const char* dir;
};

class FileNameFromDir : public ::testing::TestWithParam<SplitCase> {};

// Slash and backslash count alike and the last of either kind decides: "/a/b\c.frm" splits after
// the backslash. The separator stays with the directory, so directory plus file gives the full
// name again.
TEST_P(FileNameFromDir, SplitsAtTheLastSeparator) {
    std::string file;
    std::string dir;
    sbFileNameFromDir(GetParam().full, file, dir);
    EXPECT_EQ(file, GetParam().file);
    EXPECT_EQ(dir, GetParam().dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileNameFromDir,
                         ::testing::Values(SplitCase{"C:\\X\\Y.BAS", "Y.BAS", "C:\\X\\"},
                                           SplitCase{"Y.BAS", "Y.BAS", ""},
                                           SplitCase{"/a/b\\c.frm", "c.frm", "/a/b\\"},
                                           SplitCase{"/src/", "", "/src/"}));

TEST(KillTemp, DeletesOnlyTmpFilesAndClearsTheNames) {
    TempDir dir;
    std::string out = dir.Write("TQ1234.TMP", "out");
    std::string log = dir.Write("Form1.frm", "source");
    // The call empties its name arguments, so the path is copied to look for the file afterwards.
    std::string logName = log;
    bool present = true;
    // A value other than 0, to show that the call resets Status.
    Status = 5;
    // Both names are cleared, but only the file ending in .TMP is deleted. Form1.frm must survive,
    // as it stands for a user's source.
    sbKillTemp(1, out, log, present);
    EXPECT_FALSE(fblnFileExists(dir.File("TQ1234.TMP")));
    EXPECT_TRUE(fblnFileExists(logName));
    EXPECT_EQ(out, "");
    EXPECT_EQ(log, "");
    EXPECT_FALSE(present);
    EXPECT_EQ(Status, 0);

    // The name carries two blanks and a NUL at its end, as in a padded buffer, and a lower-case
    // extension. The length 3 is needed to keep the NUL. The file must still be found and deleted.
    std::string padded = dir.Write("tqab.tmp", "x") + std::string("  \0", 3);
    std::string none;
    present = true;
    sbKillTemp(0, padded, none, present);
    EXPECT_FALSE(fblnFileExists(dir.File("tqab.tmp")));

    std::string kept = dir.Write("TQ9.TMP", "x");
    // With -1 nothing is deleted and the name is kept too, since the check below would be false
    // for an empty name.
    sbKillTemp(-1, kept, none, present);
    EXPECT_TRUE(fblnFileExists(kept));
}

// Five calls give four lines: an empty text shows "Ready", true appends the wait phrase, and the
// second "Saved" is dropped because it is already showing.
TEST(MsgBar, ShowsReadyWaitAndSkipsRepeats) {
    testing::InstalledScriptedHost host;
    sbMsgBar("", false);
    sbMsgBar("Reading project", true);
    sbMsgBar("Saved", false);
    sbMsgBar("Saved", false);
    sbMsgBar("", false);
    EXPECT_EQ(
        host.StatusLines(),
        (std::vector<std::string>{"Ready", "Reading project, please wait ...", "Saved", "Ready"}));
}

// The caption used to skip repeats must not outlive its host. Otherwise the second host would
// never receive "Saved".
TEST(MsgBar, ANewHostStartsWithoutCaption) {
    {
        testing::InstalledScriptedHost first;
        sbMsgBar("Saved", false);
    }
    testing::InstalledScriptedHost second;
    sbMsgBar("Saved", false);
    EXPECT_EQ(second.StatusLines(), std::vector<std::string>{"Saved"});
}

TEST(TempFile, IsCreatedPrivatelyInTmpDir) {
    TempDir dir;
    std::string a;
    std::string b;
    std::string c;
    {
        const testing::ScopedEnv tmp("TMPDIR", dir.Path().c_str());
        a = fsGetTempFileName();
        b = fsGetTempFileName();
    }
    {
        // A TMPDIR that does not exist makes the function fall back to /tmp. That file lies
        // outside the TempDir, so the test removes it itself at the end.
        const testing::ScopedEnv tmp("TMPDIR", (dir.Path() + "/missing").c_str());
        c = fsGetTempFileName();
    }
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(a.rfind(dir.Path() + "/TQ", 0), 0U) << a;
    EXPECT_EQ(a.substr(a.size() - 4), ".TMP");
    struct stat st {};
    // The function has already created the file, empty and readable only by its owner, rather than
    // just choosing a name.
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(c.rfind("/tmp/TQ", 0), 0U) << c;
    ::unlink(c.c_str());
}

TEST(FilenameInit, SecondInitOnlySetsStatus) {
    FnbInit();
    // Drops whatever the first call set, so the value checked below comes from the second.
    Status = 0;
    FnbInit();
    EXPECT_EQ(Status, STATUS_ALREADY_INITIALIZED);
}

} // namespace
} // namespace sprucer
