// The downloader's calls into the engine's downloadable-content module, kept
// as one table so that tests can play the module's part.
// Main thread only; the table returned is static and never freed.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace downloader::api {

struct ContentPort {
    void (*checkForUpdates)();
    bool (*requestDiffs)(const std::vector<String>& names);
    void (*cancelUpdateCheck)();
    void (*clearDownloads)();
    bool (*isDownloading)();
    std::vector<String> (*getDownloadingNames)();
    uint64_t (*getDownloadSize)(const std::vector<String>& names);
    uint64_t (*getDownloadedSize)(const std::vector<String>& names);
    void (*startDownload)(const std::function<unsigned int(const String&)>& priority);
    bool (*isAvailable)(const char* name);
    uint64_t (*getSize)(const char* name);
    String (*getArchivePath)(const char* name);
    bool (*remove)(const char* name);
    void (*setStaticContentName)(const char* name);
};

// The engine's module unless a test put another table in its place.
const ContentPort& contentPort();

namespace testing {
// Null puts the engine's module back.
void setContentPort(const ContentPort* port);
} // namespace testing

} // namespace downloader::api
