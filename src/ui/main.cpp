// sprucer-gui: the desktop program, a thin start over the window library.
#include "ui/gui_main.h"

int main(int argc, char** argv) {
    return sprucer::fnGuiMain(argc, argv);
}
