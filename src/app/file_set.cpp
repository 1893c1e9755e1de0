/*
 * Keeps the app's tables, yBackup and ySaved, at the length of the engine's yFile. Slot 0 holds no
 * file, so real entries start at 1. The two functions that clear a single entry sync the tables
 * first, because the engine may have resized its own in between.
 */
#include "app/file_set.h"

#include "support/filename.h"

namespace sprucer {

std::vector<std::string> yBackup(1);
std::vector<bool> ySaved(1, false);
bool AnyUnsaved = false;
bool ProjectMode = false;
bool MultiFileMode = false;
CommandState gCommandState = CommandState::NoFile;
ViewShown gViewShown = ViewShown::Nothing;

namespace {

// The app's tables follow the engine's, whatever resized those.
void SyncAppTables() {
    if (yBackup.size() != yFile.size()) {
        yBackup.resize(yFile.size());
    }
    if (ySaved.size() != yFile.size()) {
        ySaved.resize(yFile.size(), false);
    }
}

} // namespace

std::size_t FileCount() {
    return yFile.empty() ? 0 : yFile.size() - 1;
}

void sbAppFileSetResize(std::size_t upperBound) {
    sbFileSetResize(upperBound);
    SyncAppTables();
}

void sbAppFileSetClear() {
    sbFileSetClear();
    yBackup.assign(yFile.size(), std::string{});
    ySaved.assign(yFile.size(), false);
    AnyUnsaved = false;
}

void sbRecomputeAnyUnsaved() {
    AnyUnsaved = false;
    for (std::size_t i = 1; i < yUnsaved.size(); ++i) {
        if (yUnsaved[i]) {
            AnyUnsaved = true;
        }
    }
}

void sbKillEntryTemp(std::size_t k) {
    SyncAppTables();
    // Runs before the bounds check, so the channels get closed even when k is out of range.
    if (gOutFile.IsOpen()) {
        gOutFile.Close();
    }
    if (gLogFile.IsOpen()) {
        gLogFile.Close();
    }
    if (k >= yFile.size()) {
        return;
    }
    // A saved entry only loses its table slots; its files stay on disk.
    if (!ySaved[k]) {
        bool present = yUnsaved[k];
        sbKillTemp(static_cast<std::int16_t>(k), yTempOut[k], yTempLog[k], present);
    }
    yTempOut[k].clear();
    yTempLog[k].clear();
    yBackup[k].clear();
    ySaved[k] = false;
    // AnyUnsaved keeps its old value until sbRecomputeAnyUnsaved runs.
    yUnsaved[k] = false;
}

void sbForgetSavedPaths(std::size_t k) {
    SyncAppTables();
    // Paths of an unsaved entry still name temporary files and must stay known.
    if (k < yFile.size() && ySaved[k]) {
        yTempOut[k].clear();
        yTempLog[k].clear();
        yBackup[k].clear();
        ySaved[k] = false;
    }
}

} // namespace sprucer
