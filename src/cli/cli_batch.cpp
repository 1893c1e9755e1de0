/*
 * Expands the given paths into one list without duplicates, loads that list into the engine's file
 * set, then takes the entries one at a time through sprucing, a byte comparison with the source,
 * and either a report or a save. The file-set arrays and the engine's current-file and status
 * globals are shared state, so the set must be sized and filled before the first entry is spruced.
 * A problem with one file is reported and remembered, and the loop goes on to the next.
 */
#include "cli/cli_batch.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/file_set.h"
#include "app/project_file.h"
#include "app/save.h"
#include "cli/cli_files.h"
#include "cli/line_diff.h"
#include "cli/terminal_host.h"
#include "engine/driver.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "support/status.h"
#include "support/vb_error.h"

namespace sprucer::cli {

namespace {

// The path identifies the file for the engine and for duplicate checks; the display text appears
// only in messages and reports.
struct BatchFile {
    std::string path;    // absolute, for the file set
    std::string display; // as the user gave it, or as the project resolved it
};

// The source files the paths stand for, each once; false when some path was unusable.
bool CollectFiles(const std::vector<std::string>& paths, std::vector<BatchFile>& files) {
    bool ok = true;
    std::set<std::string> seen;
    auto add = [&](const std::string& path, const std::string& display) {
        // The first mention wins, display text included. Paths compare as strings, so two links to
        // one file count as two files.
        if (seen.insert(path).second) {
            files.push_back({path, display});
        }
    };
    for (const auto& given : paths) {
        if (!IsRegularFile(given)) {
            Complain(given + ": " + VbErrorText(VBERR_FILE_NOT_FOUND));
            ok = false;
            continue;
        }
        // Makes different spellings of one name equal: from /work, both "A.BAS" and "./A.BAS"
        // become /work/A.BAS.
        const std::string path = std::filesystem::absolute(given).lexically_normal().string();
        if (!fblnValidProject(path)) {
            add(path, given);
            continue;
        }
        const ProjectContents project = ReadProjectFile(path);
        if (!project.readOk) {
            Complain(given + ": " + project.error);
            ok = false;
            continue;
        }
        // A project without sources is only mentioned; ok stays true, so it does not change the
        // exit status.
        if (project.available.empty()) {
            Complain(given + ": the project lists no source file to spruce");
        }
        for (const auto& entry : project.available) {
            add(entry.path, entry.path);
        }
    }
    return ok;
}

// Spruces entry k; true when its output is complete (the outcome says so).
bool SpruceEntry(std::size_t k, const std::string& display) {
    const auto index = static_cast<std::int16_t>(k);
    gCurFile = index;
    // Cleared so that a status left by the previous file is not taken for this one's.
    Status = 0;
    Reason = 0;
    bool ok = false;
    sbProcessSelection(index, ok);
    if (!ok) {
        Complain(display + ": not spruced");
        return false;
    }
    sbProcessFile(index);
    // Closing comes before the outcome is trusted, because lost writes are reported here, and the
    // caller reads the output file back next.
    if (!CloseEngineChannels()) {
        Complain(display + ": the spruced text could not be written");
        return false;
    }
    if (yOutcome[k] != FileOutcome::Spruced) {
        Complain(display +
                 (yOutcome[k] == FileOutcome::Cancelled ? ": spruce cancelled" : ": not spruced"));
        return false;
    }
    return true;
}

} // namespace

int RunBatch(const CliRequest& request) {
    std::vector<BatchFile> files;
    bool failed = !CollectFiles(request.paths, files);
    const bool reportOnly = request.check || request.diff;
    bool changed = false;
    std::size_t nSaved = 0;
    std::size_t nUnchanged = 0;
    std::size_t nChanged = 0;

    // Entries count from 1, so entry k belongs to files[k - 1].
    sbAppFileSetResize(files.size());
    std::vector<std::string> paths;
    for (std::size_t k = 1; k <= files.size(); ++k) {
        yFile[k] = files[k - 1].path;
        paths.push_back(yFile[k]);
    }
    // A project's files are all in the set, so the set tells whether the project reads Erl.
    sbNoteFileSetReadsErl(paths);
    for (std::size_t k = 1; k <= files.size(); ++k) {
        const std::string& display = files[k - 1].display;
        // Continues rather than breaks, so every file left over is named as not spruced.
        if (gInterrupted != 0) {
            Complain(display + ": not spruced, interrupted");
            failed = true;
            continue;
        }
        if (!SpruceEntry(k, display)) {
            failed = true;
            sbKillEntryTemp(k);
            continue;
        }
        std::string before;
        std::string after;
        if (!ReadWholeFile(yFile[k], before) || !ReadWholeFile(yTempOut[k], after)) {
            Complain(display + ": the spruced text could not be compared with the source");
            failed = true;
            sbKillEntryTemp(k);
            continue;
        }
        if (reportOnly) {
            if (after != before) {
                changed = true;
                ++nChanged;
                std::string report;
                if (request.check) {
                    report += display + "\n";
                }
                if (request.diff) {
                    // The diff ignores line ends, so it is empty although the bytes differ when,
                    // say, "A" LF became "A" CR LF; the headers and a note are then written
                    // instead.
                    const std::string diff =
                        fsUnifiedDiff(before, after, display, display + " (spruced)");
                    report += diff.empty() ? "--- " + display + "\n+++ " + display +
                                                 " (spruced)\n"
                                                 "(only the line ends change, to CR LF)\n"
                                           : diff;
                }
                if (!WriteStandardOutput(report)) {
                    Complain("standard output: " + VbErrorText(VbErrorFromErrno(errno)));
                    failed = true;
                }
            }
            sbKillEntryTemp(k);
            continue;
        }
        // Skipping the save here also means that no backup or run log is made for an unchanged
        // file.
        if (after == before) {
            ++nUnchanged;
            if (!request.quiet) {
                Complain(display + ": unchanged, not saved");
            }
            sbKillEntryTemp(k);
            continue;
        }
        yUnsaved[k] = true;
        bool saved = false;
        sbSaveAFile(k, saved);
        if (!saved) {
            Complain(display + ": not saved: " + fsLastSaveProblem());
            failed = true;
            sbKillEntryTemp(k);
            continue;
        }
        // The save leaves this flag to its caller, and it must be cleared before the overall
        // unsaved state is recomputed.
        yUnsaved[k] = false;
        ++nSaved;
        sbRecomputeAnyUnsaved();
        if (!request.quiet) {
            // After a save yTempOut holds the saved file's name, and yBackup is empty unless the
            // source was replaced in place.
            Complain(display + ": spruced, saved as " + yTempOut[k] +
                     (yBackup[k].empty() ? "" : " (the source is now " + yBackup[k] + ")"));
        }
    }
    sbKillAllTemp();
    gCurFile = 0;
    if (!request.quiet && !files.empty()) {
        const std::size_t nTotal = files.size();
        if (reportOnly) {
            const std::size_t nSame = nTotal >= nChanged ? nTotal - nChanged : 0;
            Complain(std::to_string(nTotal) + " file(s): " + std::to_string(nChanged) +
                     " would change, " + std::to_string(nSame) + " would not or could not be spruced");
        } else {
            // Each file is counted at most once, so this cannot go below zero: 5 files with 3
            // saved and 1 unchanged leave 1. Paths refused while collecting are not in the total.
            const std::size_t nFailed = nTotal - nSaved - nUnchanged;
            Complain(std::to_string(nTotal) + " file(s): " + std::to_string(nSaved) + " saved, " +
                     std::to_string(nUnchanged) + " unchanged, " + std::to_string(nFailed) +
                     " not spruced or not saved");
        }
    }
    // Failure outranks change: a --check run with one changed file and one missing path returns 2,
    // not 1.
    if (failed) {
        return EXIT_NOT_SPRUCED;
    }
    return changed ? EXIT_CHANGES : EXIT_SPRUCED;
}

} // namespace sprucer::cli
