// The app's view of the file set: receives the engine's tables (yFile, yTempOut, yTempLog,
// yUnsaved, yOutcome) and adds what the windows keep about them - the backup of a saved
// file, whether an entry's paths name saved files, AnyUnsaved, the open mode and the command
// state. AnyUnsaved is always recomputed from yUnsaved, never set on its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/engine_state.h"

namespace sprucer {

// Parallel to yFile: the backup of the source after a save in place ("" otherwise), and
// whether yTempOut / yTempLog name saved files (which no command deletes).
extern std::vector<std::string> yBackup;
extern std::vector<bool> ySaved;

extern bool AnyUnsaved;    // some entry 1..n is yUnsaved
extern bool ProjectMode;   // opened from a project file
extern bool MultiFileMode; // several source files opened at once

// The window's three command states, and what its viewer should show after a command.
enum class CommandState { NoFile, FileOpen, FileSpruced };
enum class ViewShown { Nothing, InFile, OutFile, InOut, LogFile };
extern CommandState gCommandState;
extern ViewShown gViewShown;

// n: the number of source files in the selection (entries 1..n).
std::size_t FileCount();

// Makes every table, the engine's and the app's, hold entries 0..upperBound.
void sbAppFileSetResize(std::size_t upperBound);
// Empties the file set; AnyUnsaved = false.
void sbAppFileSetClear();

// AnyUnsaved = some entry 1..n is yUnsaved.
void sbRecomputeAnyUnsaved();

// Deletes the temporary output and run log of entry k (names ending in TMP only; a saved
// file is never deleted), closes the engine's open output files, clears the entry's paths
// and its yUnsaved flag.
void sbKillEntryTemp(std::size_t k);

// Forgets the saved paths of entry k without deleting anything (before it is spruced again).
void sbForgetSavedPaths(std::size_t k);

// Whether the source file at path reads Erl: the word outside comments and strings, in any
// case, and not as a member (.Erl). Only reads the file; false when it cannot be read.
bool fblnSourceReadsErl(const std::string& path);

// Sets gFileSetReadsErl for a new file set: whether any of paths (the files of the set and
// of the project it came from) reads Erl.
void sbNoteFileSetReadsErl(const std::vector<std::string>& paths);

} // namespace sprucer
