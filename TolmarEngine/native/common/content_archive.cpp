#include "TolmarEngine/native/common/content_archive.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace content_archive {
namespace {

constexpr file::StorageType kStorage = file::stPersistentStorage;

bool refuseOpenArchive(const char* archivePath) {
    if (!file::isZipOpen(kStorage, archivePath))
        return false;
    LOG_WARNING("Content archive '%s' is in use, it is not changed!\n", archivePath);
    return true;
}

// Removes an archive that does not validate.
bool validateOrRemove(const char* path, const char* archivePath) {
    if (file::validateZipFile(kStorage, path))
        return true;
    LOG_WARNING("Fail to validate file after download, trying to remove, file: '%s'\n", archivePath);
    file::remove(kStorage, path);
    if (std::strcmp(path, archivePath) != 0 && file::exists(kStorage, archivePath) &&
        !refuseOpenArchive(archivePath))
        file::remove(kStorage, archivePath);
    return false;
}

bool copyFile(const char* from, const char* to) {
    String fromFull, toFull;
    if (!file::getFullPath(kStorage, from, fromFull) || !file::getFullPath(kStorage, to, toFull))
        return false;
    std::error_code error;
    std::filesystem::copy_file(fromFull.data(), toFull.data(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        LOG_WARNING("Fail to copy '%s' to '%s': %s\n", from, to, error.message().c_str());
    return !error;
}

bool mergeInto(const char* targetPath, const char* patchPath, const char* archivePath) {
    file::ZipArchive target = file::zipOpen(kStorage, targetPath);
    file::ZipArchive patch = target ? file::zipOpen(kStorage, patchPath) : nullptr;
    if (!patch) {
        LOG_WARNING("Downaloding complete, but couldn't open archive ('%s') for patch!\n", archivePath);
        if (target)
            file::zipClose(target, false);
        return false;
    }
    const bool merged = file::zipApplyContentPatch(target, patch);
    const bool saved = file::zipClose(target, merged);
    file::zipClose(patch, false);
    return merged && saved;
}

} // namespace

bool installWhole(const char* downloadPath, const char* archivePath, bool& replaced) {
    replaced = false;
    String dir(archivePath);
    const unsigned slash = dir.findLastChar('/');
    if (slash != String::npos) {
        dir.trimLast(dir.length() - slash);
        const bool createPathResult = file::createDirectotyAtPath(kStorage, dir.data());
        TOLMAR_SOFT_ASSERT(createPathResult);
    }
    if (file::exists(kStorage, archivePath)) {
        if (refuseOpenArchive(archivePath))
            return false;
        replaced = true;
    }
    if (!file::rename(kStorage, downloadPath, kStorage, archivePath))
        return false;
    return validateOrRemove(archivePath, archivePath);
}

bool applyPatch(const char* downloadPath, const char* archivePath) {
    if (!file::exists(kStorage, archivePath)) {
        LOG_WARNING("Downaloding complete, but couldn't open archive ('%s') for patch!\n", archivePath);
        return false;
    }
    if (refuseOpenArchive(archivePath))
        return false;
    const String copyPath("%s.patching", archivePath);
    if (!copyFile(archivePath, copyPath.data()))
        return false;
    if (!mergeInto(copyPath.data(), downloadPath, archivePath)) {
        file::remove(kStorage, copyPath.data());
        return false;
    }
    file::remove(kStorage, downloadPath);
    if (!validateOrRemove(copyPath.data(), archivePath))
        return false;
    // The archive may have been opened while the copy was patched.
    if (refuseOpenArchive(archivePath) || !file::rename(kStorage, copyPath.data(), kStorage, archivePath)) {
        file::remove(kStorage, copyPath.data());
        return false;
    }
    return true;
}

} // namespace content_archive
