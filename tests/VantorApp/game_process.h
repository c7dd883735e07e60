// The game's executable run headless in the background on the wall clock, and
// stopped by a stop signal, as a user stops it, once a condition on what the
// test can see holds (or a time limit passes). Tests wait for what the run
// does, never for a number of frames, whose wall time depends on the machine.
// Main thread of the test only.
#pragma once

#include "platform/metal/png_image.h"
#include "tests/support/base/paths.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace game_run {

struct Stopped {
    bool reached = false; // the condition held before the limit
    bool ended = false;   // the process exited by itself, before the condition or the limit
    int status = -1;      // the exit status, -1 when the process died of a signal
};

// Runs `vantor --headless <args>` with its output in `outFile` (its standard
// error in `errFile` when one is named) until `reached` answers true, then
// stops it and waits for its exit. A settings file from the environment is
// not read; leaks are left to the in-process tests (TLS keeps per-thread
// blocks of a transfer that the exit cuts off). `game` names another build
// of the executable.
inline Stopped runGameUntil(const std::string& args, const std::string& outFile,
                            const std::function<bool()>& reached,
                            std::chrono::seconds limit = std::chrono::seconds(120), const std::string& errFile = {},
                            const std::string& game = {}) {
    const std::string command = "exec env -u VANTOR_SETTINGS ASAN_OPTIONS=detect_leaks=0 " +
                                (game.empty() ? test_support::binaryDir() + "/VantorApp/vantor" : game) +
                                " --headless " + args + " > " + outFile + " 2>" +
                                (errFile.empty() ? "&1" : errFile);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    Stopped stopped;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return stopped;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (!(stopped.reached = reached()) && std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            stopped.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!stopped.ended) {
        kill(pid, SIGTERM);
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > killAt)
                kill(pid, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    stopped.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return stopped;
}

// Reads the last frame a run saved in `folder` (the files' numbers order
// them); false without one. The environment variable `keep` may name a file
// the frame is copied to, for a person to look at.
inline bool readLastFrame(const std::string& folder, png_io::Image& image, const char* keep) {
    std::filesystem::path last;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (last.empty() || entry.path().filename() > last.filename())
            last = entry.path();
    const bool read = !last.empty() && png_io::read(last.string(), image);
    if (const char* copy = std::getenv(keep); copy && read)
        std::filesystem::copy_file(last, copy, std::filesystem::copy_options::overwrite_existing);
    return read;
}

} // namespace game_run
