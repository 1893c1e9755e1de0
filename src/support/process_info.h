// Facts about the running program: the path of its executable (via /proc/self/exe), its
// directory and base name. Never throws; an unreadable link yields empty strings.
#pragma once

#include <string>

namespace sprucer {

std::string ExecutablePath();      // absolute, links resolved; "" when unknown
std::string ExecutableDirectory(); // without the trailing "/"; "" when unknown
std::string ExecutableBaseName();  // file name up to its first "."

} // namespace sprucer
