// The desktop program's start: the Qt application, the Qt host, the shared start-up sequence
// with the splash and its minimum time, the main window and, on the first run, the user's
// name and company. Returns the program's exit status.
#pragma once

namespace sprucer {

int fnGuiMain(int argc, char** argv);

} // namespace sprucer
