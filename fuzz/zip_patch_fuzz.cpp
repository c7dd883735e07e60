// Content patches: a fuzzed patch is applied to a small fixed archive. A patch
// that fails leaves the archive's file exactly as it was.
#include "TolmarEngine/native/core/file.h"
#include "fuzz/archive_work_folder.h"
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A zip of "a.txt" = "alpha", "dir/b.txt" = "bravo" (deflated) and
// "c.txt" = "charlie" (stored), made by Python's zipfile.
constexpr uint8_t kBase[] = {
#include "fuzz/zip_patch_base.inc"
};

std::string readFile(const char* name) {
    std::string bytes;
    if (FILE* f = std::fopen((archive_work_folder::root() + "/" + name).c_str(), "rb")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), f)) > 0;)
            bytes.append(chunk, n);
        std::fclose(f);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    archive_work_folder::start("/tmp/tolmar-zip-patch-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!archive_work_folder::write("base.zip", kBase, sizeof(kBase)) ||
        !archive_work_folder::write("patch.zip", data, size))
        return 0;
    file::ZipArchive base = file::zipOpen(file::stCache, "base.zip");
    fuzz_support::require(base != nullptr);
    file::ZipArchive patch = file::zipOpen(file::stCache, "patch.zip");
    if (!patch) {
        file::zipClose(base, false);
        return 0;
    }
    const bool applied = file::zipApplyContentPatch(base, patch);
    file::zipClose(patch, false);
    const bool saved = file::zipClose(base, true);
    if (!applied) {
        fuzz_support::require(saved);
        const std::string after = readFile("base.zip");
        fuzz_support::require(after.size() == sizeof(kBase) &&
                              std::memcmp(after.data(), kBase, sizeof(kBase)) == 0);
    }
    return 0;
}
