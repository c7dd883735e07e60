// Zip archives as a download would bring them: any bytes open or fail, every
// entry lists and reads within the entry cap, and validation never crashes.
#include "TolmarEngine/native/core/file.h"
#include "fuzz/archive_work_folder.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    archive_work_folder::start("/tmp/tolmar-zip-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!archive_work_folder::write("in.zip", data, size))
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
