// Folders of one test's or benchmark's own for the engine's writable
// storages. An empty root puts a storage's files at "/", where every process
// would share them. Main thread; the folders go with the object. Header-only,
// so benchmarks built without the tests use it too.
#pragma once

#include "TolmarEngine/native/app_state.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class StorageRoots {
public:
    StorageRoots() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolmar_storage_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("mkdtemp", pattern,
                                                    std::error_code(errno, std::generic_category()));
        mRoot = pattern;
    }
    ~StorageRoots() {
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    StorageRoots(const StorageRoots&) = delete;
    StorageRoots& operator=(const StorageRoots&) = delete;

    // Points each writable root the caller left empty at a folder of its own.
    void fillEmpty(app::InitParams& params) const {
        fill(params.documentsPath, sizeof(params.documentsPath), "Documents");
        fill(params.persistentPath, sizeof(params.persistentPath), "PersistentStorage");
        fill(params.cachePath, sizeof(params.cachePath), "Caches");
    }

private:
    void fill(char* root, size_t size, const char* name) const {
        if (root[0] != '\0')
            return;
        const std::filesystem::path folder = mRoot / name;
        std::filesystem::create_directories(folder);
        std::snprintf(root, size, "%s", folder.c_str());
    }

    std::filesystem::path mRoot;
};

} // namespace test_support
