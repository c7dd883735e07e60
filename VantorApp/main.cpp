// Process entry of the game.
#include "TolmarEngine/native/core/prerequisites.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const char* kHelp = "usage: vantor [options]\n"
                    "  --headless         run without a window\n"
                    "  --frames N         stop after N frames\n"
                    "  --bundle DIR       folder that holds the data directory\n"
                    "  --help             this text\n";

} // namespace

int main(int argc, char** argv) {
    // A dropped connection must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    LOG_INFO("Hello world!\n");
    return 0;
}
