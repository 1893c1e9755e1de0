// Project reading: receives a Visual Basic 3 make file or a Visual Basic 4 to 6 project file
// and produces its processable source files (each resolved once to a path that exists here)
// and its other entries. Missing files are reported through the host and listed as other
// entries; user controls, designers, property pages and user documents are processed only
// when their extension is in Files.CodeExt or Files.FormExt, else they are other entries.
#pragma once

#include <string>
#include <vector>

namespace sprucer {

// One processable source file: the name as the project writes it (what the project pane
// shows) and the path it was resolved to (what goes into yFile).
struct ProjectEntry {
    std::string name;
    std::string path;
};

struct ProjectContents {
    std::string projectPath;
    std::vector<ProjectEntry> available; // in the project file's order, each path once
    std::vector<std::string> other;      // libraries, controls, references, missing files
    bool readOk = false;                 // false: the project file itself could not be read
    std::string error;                   // why, when readOk is false
};

// Reads the project file (sbShowProject's reading, without the pane).
ProjectContents ReadProjectFile(const std::string& projectPath);

// Resolves a name written in a project file against the project's directory: "\" becomes
// "/", "." and ".." are resolved, a component that does not exist exactly is matched
// ignoring ASCII case when exactly one directory entry matches. Returns the path of an
// existing regular file, or "" (not found, ambiguous, or a drive-letter name).
std::string ResolveProjectName(const std::string& projectDir, const std::string& name);

// The directory of a path ("" for a bare name), without a trailing "/" unless it is "/".
std::string DirectoryOf(const std::string& path);

} // namespace sprucer
