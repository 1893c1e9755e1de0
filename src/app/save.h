// Saving a spruced file: receives an entry of the file set whose temporary output and run log
// are complete, and puts them into their saved places with a backup of the source, by the
// backup and log options. Every file is copied into a temporary name in its destination
// directory, synced, then renamed into place; the source is touched only after its backup is
// completely on disk, and a failed step puts back what was already moved and leaves the
// entry unsaved with its temporary files intact.
#pragma once

#include <cstddef>
#include <string>

namespace sprucer {

// The name to save a run log under for base ("C:/APP/MAIN."): base & "LOG", asked about or
// cycled through base & "L01" .. "L99" by Files.LogOverwrite; "" when no log is to be saved.
std::string fsLogFileGet(const std::string& base);

// The run-log base of a file: its path up to and including the first "." of its file name
// (a name without a dot gets one), never cut inside a directory.
std::string fsLogBaseOf(const std::string& path);

// The run-log name for a file saved at target: fsLogFileGet of its base, except that a
// target whose log name would be its own name takes the next free numbered name.
std::string fsRunLogNameFor(const std::string& target);

// The backup directory of a source: Files.BackupDirectory with Files.Backup = 1 (a relative
// name lies under the source's directory), else the source's directory + "SPRUCBACK".
std::string fsBackupDirectoryFor(const std::string& source);

inline constexpr const char* DEFAULT_BACKUP_DIRECTORY = "SPRUCBACK";
inline constexpr int MAX_NUMBERED_LOGS = 99;

// Saves entry k (Save's sbSaveAFile): ok = true when the spruced text is in its place. On
// success yTempOut(k) names the saved spruced file, yTempLog(k) the saved run log ("" when
// none was saved) and yBackup(k) the backup of the source (save in place only). yUnsaved is
// left to the caller.
void sbSaveAFile(std::size_t k, bool& ok);

// Why the last sbSaveAFile did not save ("" after a success).
const std::string& fsLastSaveProblem();

} // namespace sprucer
