#include "TolmarEngine/native/tools/texture_cache.h"

namespace texcache {

void init() {}

void shutdown() {}

void clear() {
    if (file::isDirectory(file::stPersistentStorage, kRoot))
        file::removeDirTree(file::stPersistentStorage, kRoot);
}

void getCachePath(file::StorageType storage, const char* path, String& out) {
    String flat("%s.%s", file::storageTypeToString(storage), path ? path : "");
    flat.replace("/", ".");
    out.format("%s/%s", kVersionDir, flat.data());
}

void remove(file::StorageType storage, const char* path) {
    String cachePath;
    getCachePath(storage, path, cachePath);
    if (file::exists(file::stPersistentStorage, cachePath.data()))
        file::remove(file::stPersistentStorage, cachePath.data());
}

} // namespace texcache
