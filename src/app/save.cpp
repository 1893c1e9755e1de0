/*
 * Saves one spruced file with its run log, and a backup of the source when saving in place.
 * sbSaveAFile first settles whatever can refuse the save or needs an answer from the user, then
 * hands the copying to a SaveTransaction. That object journals each file it puts into place, so
 * the save ends either in Rollback, which restores the earlier files, or in Commit, which drops
 * them. The entry's temporary files are removed and its table slots changed only after Commit.
 * gSaveProblem carries the reason for a refusal to fsLastSaveProblem.
 */
#include "app/save.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "app/app_texts.h"
#include "app/file_ops.h"
#include "app/file_set.h"
#include "app/project_file.h"
#include "engine/options.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"
#include "support/vb_error.h"

namespace sprucer {

namespace {

// Cleared at the start of sbSaveAFile and set again on its ways out without a save.
std::string gSaveProblem;

constexpr std::size_t COPY_BUFFER_SIZE = 65536;

bool PathExists(const std::string& path) {
    bool exists = false;
    bool regular = false;
    bool directory = false;
    mode_t mode = 0;
    CurrentFileOps().Stat(path, exists, regular, directory, mode);
    return exists;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".<name of path><suffix>": a hidden file beside path, for writing before a rename.
std::string HiddenSibling(const std::string& path, const char* suffix) {
    // Gives a bare name, which the caller joins to a directory: "src/MAIN.BAS" with ".x" becomes
    // ".MAIN.BAS.x".
    std::string name(1, '.');
    name += FileNameOf(path);
    name += suffix;
    return name;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

mode_t DefaultFileMode() {
    // umask can only be read by setting it, so it is put to 0 and restored at once. A mask of 022
    // gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string Describe(int err, const std::string& what, const std::string& path) {
    return VbErrorText(VbErrorFromErrno(err, path)) + " (" + what + " " + path + ")";
}

// One save: every file put into place is journalled so that a later failure can put the
// previous state back. Nothing is deleted until every step has succeeded.
class SaveTransaction {
public:
    // Copies from into a new temporary name in to's directory, syncs it, sets the previous
    // file at to aside and renames the copy into place.
    bool Place(const std::string& from, const std::string& to, mode_t mode) {
        FileOps& fs = CurrentFileOps();
        const std::string dir = DirectoryOf(to);
        // The temporary file lies in the destination's own directory because rename works only
        // within one file system.
        std::string tmp = JoinPath(dir, HiddenSibling(to, ".sprucer-new-XXXXXX"));
        int out = -1;
        if (int err = fs.CreateUnique(tmp, mode, out); err != 0) {
            return Fail(Describe(err, "cannot create a file in", dir.empty() ? "." : dir));
        }
        if (!CopyInto(from, out, tmp)) {
            fs.Close(out);
            fs.Remove(tmp);
            return false;
        }
        // Synced before the rename, so that after a crash the final name does not stand for data
        // that was still unwritten.
        if (int err = fs.Sync(out); err != 0) {
            fs.Close(out);
            fs.Remove(tmp);
            return Fail(Describe(err, "cannot flush", tmp));
        }
        // Close can be the first call to report a failed write, so its result decides too. The
        // descriptor is not closed a second time after that.
        if (int err = fs.Close(out); err != 0) {
            fs.Remove(tmp);
            return Fail(Describe(err, "cannot write", tmp));
        }

        std::string aside;
        if (PathExists(to)) {
            // Creating an empty file reserves a free name; the rename below replaces it. Its mode
            // 0600 does not matter, since the file moved there brings its own.
            aside = JoinPath(dir, HiddenSibling(to, ".sprucer-old-XXXXXX"));
            int placeholder = -1;
            if (int err = fs.CreateUnique(aside, 0600, placeholder); err != 0) {
                fs.Remove(tmp);
                return Fail(Describe(err, "cannot create a file in", dir.empty() ? "." : dir));
            }
            fs.Close(placeholder);
            if (int err = fs.Rename(to, aside); err != 0) {
                // to has not moved yet, so only the placeholder and the new copy need clearing
                // away.
                fs.Remove(aside);
                fs.Remove(tmp);
                return Fail(Describe(err, "cannot set aside", to));
            }
        }
        if (int err = fs.Rename(tmp, to); err != 0) {
            std::string problem = Describe(err, "cannot rename into", to);
            // Tries to put the previous file back at once, as this step is not in the journal yet.
            // If that fails as well, the message names the place where the file can be found.
            if (!aside.empty() && fs.Rename(aside, to) != 0) {
                problem += "; the previous file is kept as " + aside;
            }
            fs.Remove(tmp);
            return Fail(problem);
        }
        // Journalled before the directory is synced: if the sync fails, the rename has already
        // happened and Rollback must know of it.
        placed_.push_back({to, aside});
        if (int err = fs.SyncDirectory(dir); err != 0) {
            return Fail(Describe(err, "cannot flush the directory", dir.empty() ? "." : dir));
        }
        return true;
    }

    // Puts back, newest first, what Place put into place.
    void Rollback() {
        FileOps& fs = CurrentFileOps();
        // The order matters when saving in place, where the backup is placed first and the source
        // second. Going backwards restores the source before its backup is removed.
        for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
            // No file stood at dest before, so undoing means removing the new one.
            if (it->aside.empty()) {
                fs.Remove(it->dest);
            } else if (fs.Rename(it->aside, it->dest) != 0) {
                // Appended to the reason already stored, so callers must read Problem() after
                // Rollback, not before.
                problem_ += "; the previous " + it->dest + " is kept as " + it->aside;
            }
        }
        placed_.clear();
    }

    // Every step succeeded: the files set aside are no longer needed.
    void Commit() {
        for (const PlacedFile& p : placed_) {
            if (!p.aside.empty()) {
                CurrentFileOps().Remove(p.aside);
            }
        }
        placed_.clear();
    }

    // Returns false so that a failing step can store its reason and leave in one statement. It
    // replaces an earlier reason.
    bool Fail(const std::string& problem) {
        problem_ = problem;
        return false;
    }
    const std::string& Problem() const { return problem_; }

private:
    // Leaves out open on success and on failure alike; Place closes it and removes the unfinished
    // file.
    bool CopyInto(const std::string& from, int out, const std::string& outName) {
        FileOps& fs = CurrentFileOps();
        int in = -1;
        if (int err = fs.OpenRead(from, in); err != 0) {
            return Fail(Describe(err, "cannot read", from));
        }
        std::vector<char> buffer(COPY_BUFFER_SIZE);
        for (;;) {
            std::size_t got = 0;
            if (int err = fs.Read(in, buffer.data(), buffer.size(), got); err != 0) {
                fs.Close(in);
                return Fail(Describe(err, "cannot read", from));
            }
            // A read of no bytes without an error is the end of the file.
            if (got == 0) {
                break;
            }
            if (int err = fs.Write(out, buffer.data(), got); err != 0) {
                fs.Close(in);
                return Fail(Describe(err, "cannot write", outName));
            }
        }
        fs.Close(in);
        return true;
    }

    struct PlacedFile {
        std::string dest;
        std::string aside;
    };
    std::vector<PlacedFile> placed_;
    std::string problem_;
};

// Creates dir and any missing parents.
int MakeDirectories(const std::string& dir) {
    FileOps& fs = CurrentFileOps();
    // An existing path still goes through MakeDirectory, whose result decides whether it will do
    // as a directory.
    if (dir.empty() || PathExists(dir)) {
        return fs.MakeDirectory(dir.empty() ? "." : dir);
    }
    const std::string parent = DirectoryOf(dir);
    // For "a/b/c" this recurses to "a", whose parent is "", and creates the directories on the way
    // back. The second test ends the recursion at "/", which is its own parent.
    if (!parent.empty() && parent != dir) {
        if (int err = MakeDirectories(parent); err != 0) {
            return err;
        }
    }
    return fs.MakeDirectory(dir);
}

// Compares device and inode, not text, so links and other spellings of one path are recognised. If
// either file is missing the answer is false, the usual case for a first backup.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) {
        return false;
    }
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void ReportNotSaved(const std::string& file, const std::string& problem) {
    gSaveProblem = problem;
    CurrentHost().MessageBox("File Not Saved\r\n\r\n" + file + "\r\n" + problem, MsgButtons::Ok,
                             MsgIcon::Exclamation, "Not Saved");
}

// The first of base & "L01" .. "L99" that does not exist; "" (and the user is told) when
// all of them do.
std::string NextNumberedLog(const std::string& base) {
    for (int i = 1; i <= MAX_NUMBERED_LOGS; ++i) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "L%02d", i);
        if (!PathExists(base + suffix)) {
            return base + suffix;
        }
    }
    const std::string dir = DirectoryOf(base);
    // The 100 is the plain LOG file together with L01 to L99. Joining an empty name ends the
    // directory with a "/".
    CurrentHost().MessageBox("You have already created 100 logfiles in the directory\r\n" +
                                 (dir.empty() ? std::string{} : JoinPath(dir, "")) +
                                 "Please delete some log files and save again",
                             MsgButtons::Ok, MsgIcon::Exclamation, "Too Many Log Files");
    return {};
}

} // namespace

const std::string& fsLastSaveProblem() {
    return gSaveProblem;
}

std::string fsLogBaseOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The search starts at the file name, so "src.v1/README" becomes "src.v1/README." and is not
    // cut at the directory's dot. The first dot counts: "A.B.BAS" gives "A.".
    const std::size_t dot = path.find('.', nameStart);
    if (dot == std::string::npos) {
        return path + ".";
    }
    return path.substr(0, dot + 1);
}

std::string fsLogFileGet(const std::string& base) {
    TraceScope trace(TraceCategory::App, "fsLogFileGet");
    Status = 0;
    Reason = 0;
    std::string name = base + "LOG";
    // With LogOverwrite 0 an existing log is replaced without a question.
    if (!PathExists(name) || Options.Files.LogOverwrite == 0) {
        return name;
    }
    if (Options.Files.LogOverwrite == 1) {
        const MsgAnswer answer = CurrentHost().MessageBox(
            "Logfile " + base + "LOG" + " Exists." + "\r\n" + "Do you want to overwrite?",
            MsgButtons::YesNo, MsgIcon::Question, "Overwrite Log");
        // Answering No gives "", and the file is then saved without its log.
        return answer == MsgAnswer::Yes ? name : std::string{};
    }
    if (Options.Files.LogOverwrite == 2) {
        return NextNumberedLog(base);
    }
    return {};
}

std::string fsRunLogNameFor(const std::string& target) {
    const std::string base = fsLogBaseOf(target);
    // For "src/RUN.LOG" the base is "src/RUN.", and adding LOG gives the file itself, so the first
    // free name from "src/RUN.L01" on is taken.
    if (base + "LOG" != target) {
        return fsLogFileGet(base);
    }
    // The file is itself named *.LOG: its log must not replace it.
    return NextNumberedLog(base);
}

std::string fsBackupDirectoryFor(const std::string& source) {
    const std::string dir = DirectoryOf(source);
    std::string chosen;
    if (Options.Files.Backup == 1) {
        chosen = Options.Files.BackupDirectory;
        for (char& c : chosen) {
            if (c == '\\') {
                c = '/';
            }
        }
        // Trailing slashes go, but a lone "/" stays, as it names the root.
        while (chosen.size() > 1 && chosen.back() == '/') {
            chosen.pop_back();
        }
    }
    // Reached with Backup other than 1, and also when the option is set but its directory is
    // empty. After this chosen is not empty, which front() needs.
    if (chosen.empty()) {
        chosen = DEFAULT_BACKUP_DIRECTORY;
    }
    if (chosen.front() == '/') {
        return chosen;
    }
    return JoinPath(dir, chosen);
}

void sbSaveAFile(std::size_t k, bool& ok) {
    TraceScope trace(TraceCategory::App, "sbSaveAFile");
    ok = false;
    gSaveProblem.clear();
    sbAppMsgBar(STATUS_SAVE_TEXT);
    // Slot 0 is unused, and the engine's tables are checked one by one before they are indexed.
    if (k == 0 || k >= yFile.size() || yTempOut.size() <= k || yTempLog.size() <= k) {
        ReportNotSaved("", "no such file in the selection");
        return;
    }
    // FileCount() is the highest index, so the entries stay and the app's tables catch up before
    // ySaved[k] is read.
    sbAppFileSetResize(FileCount());
    const std::string source = yFile[k];
    const std::string name = FileNameOf(source);
    const std::string tempOut = yTempOut[k];
    const std::string tempLog = yTempLog[k];
    // For an entry already saved, yTempOut names the saved file; going on would end by deleting it
    // as if it were temporary.
    if (tempOut.empty() || ySaved[k] || !PathExists(tempOut)) {
        ReportNotSaved(source, "there is no spruced output to save");
        return;
    }

    // The engine's channels are closed so that every byte written is on disk.
    if (gOutFile.IsOpen()) {
        gOutFile.Close();
    }
    if (gLogFile.IsOpen()) {
        gLogFile.Close();
    }

    const std::string backupDir = fsBackupDirectoryFor(source);
    if (backupDir.size() >= 2 && backupDir[1] == ':') {
        ReportNotSaved(source, VbErrorText(VBERR_PATH_NOT_FOUND) + " (" + backupDir + ")");
        return;
    }
    if (int err = MakeDirectories(backupDir); err != 0) {
        ReportNotSaved(source, Describe(err, "cannot create the backup directory", backupDir));
        return;
    }
    const std::string target = JoinPath(backupDir, name);
    // A backup directory of "." gives "src/./A.BAS", which is the source itself. The spruced text
    // would then replace the only copy of the original.
    if (SameFile(target, source)) {
        ReportNotSaved(source,
                       "the backup directory is the source's own directory (" + backupDir + ")");
        return;
    }

    // Only the value 2 asks; with other values an existing backup is replaced.
    if (Options.Files.Overwrite == 2 && PathExists(target)) {
        const MsgAnswer answer =
            CurrentHost().MessageBox("A Backup of File " + name + " already exists." + "\r\n" +
                                         "Do You Want to Overwrite It?",
                                     MsgButtons::YesNo, MsgIcon::Question, "Overwrite");
        if (answer != MsgAnswer::Yes) {
            CurrentHost().MessageBox("File Not Saved", MsgButtons::Ok, MsgIcon::Exclamation,
                                     "Not Saved");
            gSaveProblem = "a backup exists and was kept (" + target + ")";
            return;
        }
    }

    const bool inPlace = !Options.Files.SaveInBackup;
    // Settled before the first Place, so a question about the log comes while no file has moved.
    // The log lies beside the spruced file, wherever that goes.
    const std::string logName = fsRunLogNameFor(inPlace ? source : target);
    const bool saveLog = !logName.empty() && !tempLog.empty() && PathExists(tempLog);

    bool exists = false;
    bool regular = false;
    bool directory = false;
    mode_t sourceMode = 0;
    // The source's mode is given to its backup and to the spruced file that takes its place. A
    // file saved into the backup directory gets the default mode.
    CurrentFileOps().Stat(source, exists, regular, directory, sourceMode);
    const mode_t newMode = DefaultFileMode();

    SaveTransaction save;
    bool done = true;
    if (inPlace) {
        if (!exists || !regular) {
            ReportNotSaved(source, VbErrorText(VBERR_FILE_NOT_FOUND) + " (" + source + ")");
            return;
        }
        // The && keeps the order: the source is replaced only once its backup is in place.
        done = save.Place(source, target, sourceMode) && save.Place(tempOut, source, sourceMode);
    } else {
        done = save.Place(tempOut, target, newMode);
    }
    if (done && saveLog) {
        // The log belongs to the transaction, so failing to write it undoes the spruced file too.
        done = save.Place(tempLog, logName, newMode);
    }
    if (!done) {
        save.Rollback();
        ReportNotSaved(source, save.Problem());
        return;
    }
    save.Commit();

    FileOps& fs = CurrentFileOps();
    // These were copied, not moved, which is why a failed save still has them.
    fs.Remove(tempOut);
    if (!tempLog.empty()) {
        fs.Remove(tempLog);
    }
    yTempOut[k] = inPlace ? source : target;
    yBackup[k] = inPlace ? target : std::string{};
    yTempLog[k] = saveLog ? logName : std::string{};
    // From here on sbKillEntryTemp leaves the files behind these paths alone.
    ySaved[k] = true;
    ok = true;
    // A log left out by choice or for want of a name does not undo the save; ok stays true.
    if (!saveLog && !tempLog.empty()) {
        CurrentHost().MessageBox("The run log of " + source + " was not saved.", MsgButtons::Ok,
                                 MsgIcon::Exclamation, "Log Not Saved");
    }
    sbAppMsgBar(source + " Has Been Saved");
}

} // namespace sprucer
