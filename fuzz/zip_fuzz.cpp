// Zip archives as a download would bring them: any bytes open or fail, every
// entry lists and reads within the entry cap, and validation never crashes.
#include "TolmarEngine/native/core/file.h"
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gRoot;

bool writeInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen((gRoot + "/in.zip").c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
}

// The work folder goes when the run ends.
void removeWorkFolder() {
    for (const char* name : {"in.zip"})
        std::remove((gRoot + "/" + name).c_str());
    rmdir(gRoot.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    char pattern[] = "/tmp/tolmar-zip-fuzz-XXXXXX";
    fuzz_support::require(mkdtemp(pattern) != nullptr);
    gRoot = pattern;
    std::atexit(removeWorkFolder);
    file::init();
    file::setStorageRoot(file::stCache, gRoot.c_str());
    // Small enough that reading every entry of a bomb stays quick.
    file::setMaxEntrySize(16u << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeInput(data, size))
        return 0;
    file::ZipArchive archive = file::zipOpen(file::stCache, "in.zip");
    if (!archive)
        return 0;
    file::DirIterator* listing = file::openDir(file::stCache, "in.zip", -1);
    bool isDirectory = false;
    String path;
    while (listing && file::readDir(listing, &isDirectory, &path)) {
        if (isDirectory)
            continue;
        unsigned entrySize = 0;
        if (void* entry = file::loadFile(file::stData, path.data(), &entrySize, archive)) {
            fuzz_support::require(entrySize <= file::getMaxEntrySize());
            fuzz_support::require(static_cast<const char*>(entry)[entrySize] == '\0');
            tolmar_free(entry);
        }
    }
    file::closeDir(&listing);
    file::validateZip(archive);
    String fingerprint;
    file::zipGetContentMD5(archive, fingerprint);
    fuzz_support::require(file::zipClose(archive, false));
    return 0;
}
