#include "app/file_set.h"

#include <unistd.h>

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

bool EndsInTmp(const std::string& name) {
    std::size_t e = name.size();
    while (e > 0 && (name[e - 1] == ' ' || name[e - 1] == '\0')) {
        --e;
    }
    if (e < 3) {
        return false;
    }
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    return up(name[e - 3]) == 'T' && up(name[e - 2]) == 'M' && up(name[e - 1]) == 'P';
}

} // namespace

std::size_t FileCount() { return yFile.empty() ? 0 : yFile.size() - 1; }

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
    if (gOutFile.IsOpen()) {
        gOutFile.Close();
    }
    if (gLogFile.IsOpen()) {
        gLogFile.Close();
    }
    if (k >= yFile.size()) {
        return;
    }
    if (!ySaved[k]) {
        for (const std::string* name : {&yTempOut[k], &yTempLog[k]}) {
            if (EndsInTmp(*name)) {
                ::unlink(name->c_str()); // a temporary that is already gone is fine
            }
        }
    }
    yTempOut[k].clear();
    yTempLog[k].clear();
    yBackup[k].clear();
    ySaved[k] = false;
    yUnsaved[k] = false;
}

void sbForgetSavedPaths(std::size_t k) {
    SyncAppTables();
    if (k < yFile.size() && ySaved[k]) {
        yTempOut[k].clear();
        yTempLog[k].clear();
        yBackup[k].clear();
        ySaved[k] = false;
    }
}

} // namespace sprucer
