// The `sprucer` command: a thin front end over the core library.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Sprucer for Visual Basic Version 1.0c");
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: sprucer [--help] [--version]");
            return 0;
        }
    }
    std::fputs("usage: sprucer [--help] [--version]\n", stderr);
    return 2;
}
