// The main window's commands without the window: receive the user's choice (paths, the
// current file) and act on the file set, asking and telling through the host. After each
// command gCommandState and gViewShown say what the window shows; a front end only draws.
// No command deletes a saved file or a spruced result the user did not agree to discard.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/project_file.h"

namespace sprucer {

enum class OpenKind { Cancelled, SingleFile, MultiFile, Project, Refused };

// Open for the paths the user chose (one source file, several, or one project file). For a
// project, *project receives its contents for the project pane (the file set then holds
// entry 0 only until CmdProjectOk).
OpenKind CmdOpen(const std::vector<std::string>& paths, ProjectContents* project = nullptr);

// The project pane's OK with the resolved paths of the files to process, in list order
// (a path given twice is taken once); nothing happens for an empty list.
void CmdProjectOk(const std::vector<std::string>& paths);
// The project pane's Cancel: the file set is emptied, no file is open.
void CmdProjectCancel();

// Makes file n current (validating it); false when it was refused.
bool sbProjectDo(std::size_t n);
void CmdNextFile();
void CmdPriorFile();
void CmdSkipFile();
void CmdShowFile(std::size_t entry); // the View menu's file-list entry (file entry + 1)

// Spruce the current file; true when it was spruced (it is then unsaved).
bool CmdSpruce();
// Spruce and save every file; stops at the first failed or cancelled file and closes the
// selection.
void CmdSpruceAll();

// Save the current file (only when it is unsaved); true when saved.
bool CmdSave();
void CmdSaveAll();

// Close this file (also Discard): asks before discarding an unsaved spruced file.
void CmdClose();
void CmdDiscard();
// Close all: asks before discarding; a file the user keeps keeps the selection open. True
// when the selection was closed.
bool CmdCloseAll();

// Closing the program: asks to save while files are unsaved (again after a Save All that left
// some unsaved). False: the user cancelled, nothing changed.
bool CmdExitQuery();
// Removes every temporary file before the program ends.
void CmdExitCleanup();

// Deletes the temporary files of every entry (never a saved file).
void sbKillAllTemp();
// Deletes all temporary files and empties the file set: no file is open.
void sbCleanAll();

} // namespace sprucer
