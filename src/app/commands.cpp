/*
 * Carries out the window's commands on the file set, whose entries 1..n are source files with
 * gCurFile naming the current one. CmdOpen empties the old set with sbCleanAll and lets
 * sbProcessSelection accept or refuse a file; sprucing goes through RunEngine, and closing through
 * sbKillEntryTemp or sbCleanAll. The results are left in yUnsaved, gCommandState and gViewShown.
 * AnyUnsaved only summarises yUnsaved, so it has to be recomputed after flags change and before
 * CmdOpen, CmdCloseAll or CmdExitQuery reads it.
 */
#include "app/commands.h"

#include "app/app_texts.h"
#include "app/file_set.h"
#include "app/save.h"
#include "engine/driver.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"

namespace sprucer {

namespace {

const char* const CRLF = "\r\n";

bool AskYesNo(const std::string& text, const std::string& title = AppTitle()) {
    return CurrentHost().MessageBox(text, MsgButtons::YesNo, MsgIcon::Question, title) ==
           MsgAnswer::Yes;
}

std::string DiscardQuestion(const std::string& file) {
    return "You have Spruced file " + file + " and not saved it. " + CRLF + CRLF +
           "Do you want to discard this Spruced file?";
}

// Entry 0 holds the project's path and not a source file, so the range is 1..n and an empty set
// has no valid index.
bool ValidIndex(std::size_t k) {
    return k >= 1 && k <= FileCount();
}

void EnterNoFile() {
    gCommandState = CommandState::NoFile;
}

// Runs the engine on entry k; true when the file was completely spruced.
bool RunEngine(std::size_t k) {
    // An entry saved earlier still holds the paths of its saved files. They are forgotten before
    // the engine runs, so that new temporaries are not taken for saved files and a later clean-up
    // does not delete the saved ones.
    sbForgetSavedPaths(k);
    // Reset first, so that a Spruced left by an earlier run cannot pass for the result of this
    // one.
    yOutcome[k] = FileOutcome::NotRun;
    sbProcessFile(static_cast<std::int16_t>(k));
    return Status == 0 && !gCancel && k < yOutcome.size() && yOutcome[k] == FileOutcome::Spruced;
}

} // namespace

void sbKillAllTemp() {
    TraceScope trace(TraceCategory::App, "sbKillAllTemp");
    // Entry 0 is included so that no table slot is passed over. The output and log paths are what
    // gets deleted; the path in yFile is left alone.
    for (std::size_t i = 0; i < yFile.size(); ++i) {
        sbKillEntryTemp(i);
    }
}

void sbCleanAll() {
    TraceScope trace(TraceCategory::App, "sbCleanAll");
    // The temporaries go first, because clearing the file set loses the paths by which they are
    // found.
    sbKillAllTemp();
    sbAppFileSetClear();
    AnyUnsaved = false;
    ProjectMode = false;
    MultiFileMode = false;
    gCurFile = 0;
    gViewShown = ViewShown::Nothing;
    EnterNoFile();
}

OpenKind CmdOpen(const std::vector<std::string>& paths, ProjectContents* project) {
    TraceScope trace(TraceCategory::App, "CmdOpen");
    sbAppMsgBar(STATUS_OPEN_TEXT);
    Reason = 0;
    // Checked before anything is discarded: such a choice changes nothing.
    if (paths.empty()) {
        return OpenKind::Cancelled;
    }
    if (paths.size() > 1) {
        for (const std::string& p : paths) {
            if (fblnValidProject(p)) {
                CurrentHost().MessageBox("Cannot Process Multiple Project Files", MsgButtons::Ok,
                                         MsgIcon::Exclamation, "Cannot Process");
                return OpenKind::Refused;
            }
        }
    }
    // Asked while the old set is still whole: a No returns with its files, flags and temporaries
    // as they were.
    if (AnyUnsaved && !AskYesNo(std::string("You have Spruced a file and not saved it. ") + CRLF +
                                "Do you want to discard this Spruced file?")) {
        return OpenKind::Cancelled;
    }
    sbCleanAll();

    if (paths.size() == 1 && fblnValidProject(paths[0])) {
        ProjectMode = true;
        yFile[0] = paths[0];
        ProjectContents contents = ReadProjectFile(paths[0]);
        if (!contents.readOk) {
            CurrentHost().MessageBox(std::string("The following error occurred processing") + CRLF +
                                         paths[0] + CRLF + CRLF + contents.error,
                                     MsgButtons::Ok, MsgIcon::Exclamation, AppTitle());
            // Cleaning again takes back ProjectMode and the path just put in yFile[0]. The set
            // that was open before is already gone at this point.
            sbCleanAll();
            return OpenKind::Refused;
        }
        // Whichever files are chosen, a handler in the others may read their line numbers.
        std::vector<std::string> projectFiles;
        for (const ProjectEntry& entry : contents.available) {
            projectFiles.push_back(entry.path);
        }
        sbNoteFileSetReadsErl(projectFiles);
        if (project != nullptr) {
            *project = std::move(contents);
        }
        return OpenKind::Project;
    }

    // The argument is an upper bound and not a count: two paths give entries 0..2, with the files
    // in 1 and 2.
    sbAppFileSetResize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        yFile[i + 1] = paths[i];
    }
    sbNoteFileSetReadsErl(paths);
    gCurFile = 1;
    if (paths.size() == 1) {
        bool ok = false;
        sbProcessSelection(1, ok);
        if (!ok) {
            sbCleanAll();
            return OpenKind::Refused;
        }
        gViewShown = ViewShown::InFile;
        gCommandState = CommandState::FileOpen;
        return OpenKind::SingleFile;
    }
    MultiFileMode = true;
    // The result is not passed on. When the first file is refused the set stays open,
    // gCommandState stays at the NoFile that sbCleanAll set, and the user can still step to the
    // next file.
    sbProjectDo(1);
    return OpenKind::MultiFile;
}

void CmdProjectOk(const std::vector<std::string>& paths) {
    TraceScope trace(TraceCategory::App, "CmdProjectOk");
    // Paths are compared as exact strings and the first of equals keeps its place: a, b, a becomes
    // a, b, and the set is then sized for entries 0..2.
    std::vector<std::string> unique;
    for (const std::string& p : paths) {
        bool seen = false;
        for (const std::string& u : unique) {
            seen = seen || u == p;
        }
        if (!seen) {
            unique.push_back(p);
        }
    }
    if (unique.empty()) {
        return;
    }
    // Copied out before the resize, so that entry 0 names the project afterwards whatever the
    // resize does to old entries. gFileSetReadsErl is not recomputed here, since CmdOpen worked it
    // out from the whole project and not just from the chosen files.
    const std::string projectPath = yFile.empty() ? std::string{} : yFile[0];
    sbAppFileSetResize(unique.size());
    yFile[0] = projectPath;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        yFile[i + 1] = unique[i];
        yUnsaved[i + 1] = false;
    }
    ProjectMode = true;
    gCurFile = 1;
    sbProjectDo(1);
}

void CmdProjectCancel() {
    sbCleanAll();
}

bool sbProjectDo(std::size_t n) {
    TraceScope trace(TraceCategory::App, "sbProjectDo");
    if (!ValidIndex(n)) {
        return false;
    }
    // Moved before the check, so a refused file still becomes the current one and Next or Prior
    // steps on from it. The view and the command state change only on success.
    gCurFile = static_cast<std::int16_t>(n);
    bool ok = false;
    sbProcessSelection(static_cast<std::int16_t>(n), ok);
    if (ok) {
        gViewShown = ViewShown::InOut;
        gCommandState = CommandState::FileOpen;
    }
    return ok;
}

void CmdNextFile() {
    // With three files, 2 moves to 3 and 3 stays where it is. A gCurFile of 0 moves to entry 1.
    if (gCurFile >= 0 && static_cast<std::size_t>(gCurFile) < FileCount()) {
        sbProjectDo(static_cast<std::size_t>(gCurFile) + 1);
    }
}

void CmdPriorFile() {
    if (gCurFile > 1) {
        sbProjectDo(static_cast<std::size_t>(gCurFile) - 1);
    }
}

void CmdSkipFile() {
    if (ProjectMode || MultiFileMode) {
        CmdNextFile();
    } else {
        gViewShown = ViewShown::Nothing;
        EnterNoFile();
    }
}

void CmdShowFile(std::size_t entry) {
    // The list counts from 0 and the file set from 1. An entry past the end is refused by
    // ValidIndex in sbProjectDo.
    sbProjectDo(entry + 1);
}

bool CmdSpruce() {
    TraceScope trace(TraceCategory::App, "CmdSpruce");
    sbAppMsgBar(STATUS_SPRUCE_TEXT);
    // Zero and negative values become 0, which ValidIndex rejects, so a negative number is not
    // converted to a huge index.
    const std::size_t k = gCurFile > 0 ? static_cast<std::size_t>(gCurFile) : 0;
    if (!ValidIndex(k)) {
        return false;
    }
    const bool spruced = RunEngine(k);
    // A failed run also clears the flag of an earlier result, so the flag speaks for the last run
    // only.
    yUnsaved[k] = spruced;
    sbRecomputeAnyUnsaved();
    if (spruced) {
        gViewShown = ViewShown::OutFile;
        gCommandState = CommandState::FileSpruced;
    } else {
        EnterNoFile();
    }
    CurrentHost().Hourglass(false);
    return spruced;
}

void CmdSpruceAll() {
    TraceScope trace(TraceCategory::App, "CmdSpruceAll");
    sbAppMsgBar(STATUS_SPRUCE_TEXT);
    CurrentHost().Hourglass(true);
    gViewShown = ViewShown::Nothing;
    // RunEngine counts a file as failed while gCancel is set, so a flag left from before could
    // stop the batch at its first file.
    gCancel = false;
    if (Options.Files.Overwrite == 2 &&
        AskYesNo(std::string("You have 'Ask before overwriting' Selected") + CRLF +
                     "Do you want to cancel the Ask?",
                 "Cancel Ask")) {
        // This changes Options itself and nothing here puts it back, so the answer outlasts this
        // batch. The same holds for the spell-check answer below.
        Options.Files.Overwrite = 1;
    }
    if (Options.Spell.Enabled && AskYesNo(std::string("You have spell checking enabled") + CRLF +
                                              "Do you want to cancel Spell Check?",
                                          "Cancel Spell")) {
        Options.Spell.Enabled = false;
    }

    bool ranThrough = true;
    const std::size_t n = FileCount();
    for (std::size_t i = 1; i <= n; ++i) {
        sbAppMsgBar("Sprucing " + yFile[i], true);
        gCurFile = static_cast<std::int16_t>(i);
        // Every file is checked as Open checks the first: a file in binary form must not be
        // spruced and saved over its source.
        bool accepted = false;
        sbProcessSelection(static_cast<std::int16_t>(i), accepted);
        const bool spruced = accepted && RunEngine(i);
        if (!spruced) {
            // The failed file has no result to ask about, so its flag is cleared before
            // CmdCloseAll puts its questions. Earlier files whose save failed are still flagged
            // and are asked about.
            yUnsaved[i] = false;
            sbRecomputeAnyUnsaved();
            // A failure at file 3 reports 2 processed files, which includes any that were spruced
            // but could not be saved. At file 1 there is nothing to report.
            if (i > 1) {
                CurrentHost().MessageBox(
                    std::string("Sprucing is being canceled for selected files.") + CRLF +
                        "However, " + std::to_string(i - 1) + " file(s) have been processed." +
                        CRLF + CRLF + "Please check any spruced file to validate that" +
                        " everything is correct.",
                    MsgButtons::Ok, MsgIcon::Exclamation, "Cancel Spruce");
            }
            CmdCloseAll();
            ranThrough = false;
            break;
        }
        // Unsaved until the save succeeds, so a failed save keeps the result.
        yUnsaved[i] = true;
        sbRecomputeAnyUnsaved();
        bool saved = false;
        sbSaveAFile(i, saved);
        if (saved) {
            yUnsaved[i] = false;
        }
        sbRecomputeAnyUnsaved();
    }
    if (ranThrough && n > 0) {
        CmdShowFile(0);
    }
    CurrentHost().Hourglass(false);
    sbAppMsgBar("");
}

bool CmdSave() {
    TraceScope trace(TraceCategory::App, "CmdSave");
    const std::size_t k = gCurFile > 0 ? static_cast<std::size_t>(gCurFile) : 0;
    if (!ValidIndex(k) || !yUnsaved[k]) {
        return false;
    }
    sbAppMsgBar(STATUS_SAVE_TEXT);
    bool ok = false;
    sbSaveAFile(k, ok);
    // On failure the flag stays set, so the spruced result is kept and the save can be tried
    // again.
    if (ok) {
        yUnsaved[k] = false;
    }
    sbRecomputeAnyUnsaved();
    return ok;
}

void CmdSaveAll() {
    TraceScope trace(TraceCategory::App, "CmdSaveAll");
    sbAppMsgBar("Save all Spruced Files");
    for (std::size_t i = 1; i <= FileCount(); ++i) {
        if (yUnsaved[i]) {
            bool ok = false;
            sbSaveAFile(i, ok);
            if (ok) {
                yUnsaved[i] = false;
            }
        }
    }
    sbRecomputeAnyUnsaved();
}

void CmdClose() {
    TraceScope trace(TraceCategory::App, "CmdClose");
    const std::size_t k = gCurFile > 0 ? static_cast<std::size_t>(gCurFile) : 0;
    if (ValidIndex(k) && yUnsaved[k]) {
        if (!AskYesNo(DiscardQuestion(yFile[k]))) {
            return;
        }
        // This clears the entry's yUnsaved flag as well as deleting its files, hence the recount
        // that follows.
        sbKillEntryTemp(k);
        gCommandState = CommandState::FileOpen;
        sbRecomputeAnyUnsaved();
    }
    // CmdNextFile counts on from here, so a set of several files goes to entry 1 after a close,
    // whichever entry was closed.
    gCurFile = 0;
    if (ProjectMode || MultiFileMode) {
        CmdNextFile();
    } else {
        sbCleanAll();
    }
    sbAppMsgBar(STATUS_OPEN_TEXT);
}

void CmdDiscard() {
    CmdClose();
}

bool CmdCloseAll() {
    TraceScope trace(TraceCategory::App, "CmdCloseAll");
    if (AnyUnsaved) {
        // Yes drops everything at once; No leads to one question for each unsaved file. With files
        // 1, 2 and 3 unsaved and the answers discard, keep, discard, the results of 1 and 3 are
        // deleted, 2 is kept and the function returns false. If none is kept, control falls
        // through to sbCleanAll.
        if (AskYesNo(std::string("You have Spruced files and not saved them. ") + CRLF + CRLF +
                     "Do you want to discard all Spruceds files?")) {
            sbCleanAll();
            return true;
        }
        bool kept = false;
        for (std::size_t i = 1; i <= FileCount(); ++i) {
            if (!yUnsaved[i]) {
                continue;
            }
            if (AskYesNo(DiscardQuestion(yFile[i]))) {
                sbKillEntryTemp(i);
            } else {
                kept = true;
            }
        }
        sbRecomputeAnyUnsaved();
        if (kept) {
            // Closing now would delete the spruced copies the user chose to keep.
            const std::size_t k = gCurFile > 0 ? static_cast<std::size_t>(gCurFile) : 0;
            if (ValidIndex(k)) {
                // The current file may be one that was just discarded, so its own flag decides
                // which state fits.
                gCommandState = yUnsaved[k] ? CommandState::FileSpruced : CommandState::FileOpen;
            }
            return false;
        }
    }
    sbCleanAll();
    return true;
}

bool CmdExitQuery() {
    TraceScope trace(TraceCategory::App, "CmdExitQuery");
    // Saving everything, No or Cancel ends the loop. No leaves the flags and the temporary files
    // in place; deleting those files is left to CmdExitCleanup.
    while (AnyUnsaved) {
        const MsgAnswer answer =
            CurrentHost().MessageBox(std::string("You have Spruced files that are not saved. ") +
                                         CRLF + "Do you want to save Spruced files?",
                                     MsgButtons::YesNoCancel, MsgIcon::Question, "Sprucer");
        if (answer == MsgAnswer::Yes) {
            CmdSaveAll(); // files it could not save are asked about again
        } else if (answer == MsgAnswer::No) {
            return true;
        } else {
            return false;
        }
    }
    return true;
}

void CmdExitCleanup() {
    // Saved files survive this, since sbKillEntryTemp skips the deletion for entries marked in
    // ySaved.
    sbKillAllTemp();
}

} // namespace sprucer
