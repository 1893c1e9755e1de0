// Facts about the running program: the path of its executable (via /proc/self/exe), its
// directory and base name, and where its profile lives. Never throws; an unreadable link yields
// empty strings.
#pragma once

#include <string>

namespace sprucer {

std::string ExecutablePath();      // absolute, links resolved; "" when unknown
std::string ExecutableDirectory(); // without the trailing "/"; "" when unknown
std::string ExecutableBaseName();  // file name up to its first "."

// The profile directory, where SPRUC.INI, WIN.INI and the files Sprucer writes for the user
// live: $SPRUCER_HOME, else $XDG_CONFIG_HOME/sprucer, else $HOME/.config/sprucer (home from
// the password database without HOME). No trailing "/"; "" when there is no home at all.
std::string ProfileDirectory();
// Creates the profile directory (and its parents) when missing; false when that fails.
bool EnsureProfileDirectory();

} // namespace sprucer
