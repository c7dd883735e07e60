// Sections: state and paths, the archive overlay, reading, writing, listing,
// archive edits, patches and checks, streams, life cycle.
#include "TolmarEngine/native/core/file.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/tools/tools.h"

#include <zip.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace file {
namespace {

constexpr const char* StorageTypeToString[] = {"Data",  "Documents", "PersistentStorage",
                                               "Cache", "None",      "Unknown"};
constexpr unsigned kScratchSize = 131072;
constexpr unsigned kMountedReserve = 32;
constexpr unsigned kCrcChunkSize = 131072;
// Writes go to "<name>.partial-" and six random characters, renamed over the
// target when complete; a file of that name left by a kill mid-write is
// removed when the file module starts.
constexpr std::string_view kPartialMark = ".partial-";
constexpr size_t kPartialSuffixLength = 6;

struct Mounted {
    ZipArchive archive;
    int openCount;
    String fullPath;
};

struct Stream {
    int id;
    bool inArchive;
    FILE* plain;
    zip_file_t* entry;
    ZipArchive archive;
    zip_uint64_t index;
    int position;
    int size;
};

const char* noLanguageSuffix() {
    return "";
}

struct State {
    String roots[4];
    LanguageSuffixSource languageSuffix = noLanguageSuffix;
    CriticalSection lock = nullptr;
    std::vector<Mounted> mounted;
    std::vector<Stream> streams;
    int nextStreamId = 1;
    std::unique_ptr<uint8_t[]> scratch;
    std::atomic<unsigned> maxEntrySize{kDefaultMaxEntrySize};
};

State _;

bool isWritable(StorageType storage) {
    return storage >= stDocuments && storage <= stCache;
}

// A relative path of a storage that stays under its root: not absolute and
// without a ".." component.
bool staysInsideRoot(std::string_view path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\'))
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// The path with "_lng" replaced by the language's suffix and "//" by "/".
String localizedRelativePath(const char* path) {
    String localized(path);
    const char* suffix = _.languageSuffix();
    if (suffix && *suffix)
        localized.replace("_lng", suffix);
    localized.replace("//", "/");
    return localized;
}

// ---- The archive overlay

Mounted* findMounted(ZipArchive archive) {
    for (Mounted& m : _.mounted)
        if (m.archive == archive)
            return &m;
    return nullptr;
}

Mounted* findMounted(const String& fullPath) {
    for (Mounted& m : _.mounted)
        if (m.fullPath == fullPath)
            return &m;
    return nullptr;
}

struct ArchiveEntry {
    ZipArchive archive = nullptr;
    zip_int64_t index = -1;
};

// Looks a "Data" name up in the mounted archives, newest first (or in the given
// archive only). Call under the file lock.
ArchiveEntry findInArchives(const char* path, ZipArchive only) {
    if (!staysInsideRoot(path))
        return {};
    const String name = localizedRelativePath(path);
    for (auto it = _.mounted.rbegin(); it != _.mounted.rend(); ++it) {
        if (only && it->archive != only)
            continue;
        const zip_int64_t index = zip_name_locate(it->archive, name.data(), ZIP_FL_NOCASE);
        if (index >= 0)
            return {it->archive, index};
    }
    return {};
}

// A block for `size` bytes plus the terminating zero, aligned when asked.
uint8_t* allocateFileBlock(uint64_t size, unsigned alignment, void** block) {
    const uint64_t total = size + 1 + alignment;
    if (total > UINT32_MAX)
        return nullptr;
    auto* raw = static_cast<uint8_t*>(tolmar_malloc(static_cast<unsigned>(total)));
    *block = raw;
    if (!raw)
        return nullptr;
    uint8_t* data = raw;
    if (alignment)
        data = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw) + alignment - 1) &
                                          ~uintptr_t(alignment - 1));
    data[size] = 0;
    return data;
}

// `cap` narrows the module's limit for one read (0: the limit alone).
unsigned entryLimit(unsigned cap) {
    const unsigned limit = _.maxEntrySize.load(std::memory_order_relaxed);
    return cap ? std::min(cap, limit) : limit;
}

bool isAboveEntryCap(const zip_stat_t& stat, unsigned cap = 0) {
    return stat.size > entryLimit(cap);
}

// Reads one whole entry; null for an empty entry, one above the cap or a short read.
void* readEntry(ZipArchive archive, zip_uint64_t index, unsigned* size, void** alignedData,
                unsigned alignment, unsigned cap = 0) {
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size == 0)
        return nullptr;
    if (isAboveEntryCap(stat, cap)) {
        LOG_ERROR("Couldn't read zip entry '%s', its size %llu is above the limit %u\n",
                  stat.name ? stat.name : "", static_cast<unsigned long long>(stat.size), entryLimit(cap));
        return nullptr;
    }
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return nullptr;
    void* block = nullptr;
    uint8_t* data = allocateFileBlock(stat.size, alignment, &block);
    const zip_int64_t read = data ? zip_fread(entry, data, stat.size) : -1;
    zip_fclose(entry);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        tolmar_free(block);
        return nullptr;
    }
    if (size)
        *size = static_cast<unsigned>(stat.size);
    if (alignedData)
        *alignedData = data;
    return block;
}

bool isFileEntryName(const char* name) {
    const size_t len = name ? std::strlen(name) : 0;
    return len && name[len - 1] != '/';
}

} // namespace

// ---------------------------------------------------------------------------
// Paths

void setMaxEntrySize(unsigned bytes) {
    _.maxEntrySize.store(bytes, std::memory_order_relaxed);
}

unsigned getMaxEntrySize() {
    return _.maxEntrySize.load(std::memory_order_relaxed);
}

void setStorageRoot(StorageType storage, const char* root) {
    if (storage >= stData && storage <= stCache)
        _.roots[storage] = root ? root : "";
}

void setLanguageSuffixSource(LanguageSuffixSource source) {
    _.languageSuffix = source ? source : noLanguageSuffix;
}

const char* storageTypeToString(int storageInt) {
    constexpr int count = static_cast<int>(sizeof(StorageTypeToString) / sizeof(StorageTypeToString[0]));
    if (!TOLMAR_SOFT_ASSERT(storageInt >= 0 && storageInt < count))
        storageInt = std::clamp(storageInt, 0, count - 1);
    return StorageTypeToString[storageInt];
}

const char* getStorageRoot(StorageType storage) {
    return storage >= stData && storage <= stCache ? _.roots[storage].data() : "";
}

bool getFullPath(StorageType storage, const char* path, String& out) {
    if (storage < stData || storage >= numStorageTypes || !path)
        return false;
    if (storage == stNone) {
        out = path;
        return true;
    }
    if (!TOLMAR_SOFT_ASSERT_MSG(staysInsideRoot(path), "storage: '%s', path: '%s'",
                                storageTypeToString(storage), path))
        return false;
    out.format("%s/%s", getStorageRoot(storage), localizedRelativePath(path).data());
    return true;
}

// ---------------------------------------------------------------------------
// Reading

void* loadFile(StorageType storage, const char* path, unsigned* size, ZipArchive archive, void** alignedData,
               unsigned alignment) {
    if (!path)
        return nullptr;
    if (alignment & (alignment - 1))
        return nullptr;
    if (storage == stData) {
        CriticalSectionLock lock(_.lock);
        const ArchiveEntry found = findInArchives(path, archive);
        if (found.archive)
            if (void* block = readEntry(found.archive, static_cast<zip_uint64_t>(found.index), size,
                                        alignedData, alignment))
                return block;
    }
    if (archive)
        return nullptr;

    String fullPath;
    if (!getFullPath(storage, path, fullPath))
        return nullptr;
    FILE* f = std::fopen(fullPath.data(), "rb");
    if (!f)
        return nullptr;
    void* block = nullptr;
    uint8_t* data = nullptr;
    long fileSize = -1;
    if (std::fseek(f, 0, SEEK_END) == 0 && (fileSize = std::ftell(f)) >= 0 && std::fseek(f, 0, SEEK_SET) == 0)
        data = allocateFileBlock(static_cast<uint64_t>(fileSize), alignment, &block);
    if (!data || std::fread(data, 1, static_cast<size_t>(fileSize), f) != static_cast<size_t>(fileSize)) {
        std::fclose(f);
        tolmar_free(block);
        return nullptr;
    }
    std::fclose(f);
    if (size)
        *size = static_cast<unsigned>(fileSize);
    if (alignedData)
        *alignedData = data;
    return block;
}

bool exists(StorageType storage, const char* path, ZipArchive archive) {
    if (!path)
        return false;
    if (storage == stData) {
        CriticalSectionLock lock(_.lock);
        if (findInArchives(path, archive).archive)
            return true;
    }
    String fullPath;
    if (!getFullPath(storage, path, fullPath))
        return false;
    FILE* f = std::fopen(fullPath.data(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

int64_t getFileSize(StorageType storage, const char* path, ZipArchive archive) {
    if (!path)
        return -1;
    if (storage == stData) {
        CriticalSectionLock lock(_.lock);
        const ArchiveEntry found = findInArchives(path, archive);
        zip_stat_t stat;
        if (found.archive &&
            zip_stat_index(found.archive, static_cast<zip_uint64_t>(found.index), 0, &stat) == 0)
            return static_cast<int64_t>(stat.size);
    }
    String fullPath;
    if (!getFullPath(storage, path, fullPath))
        return -1;
    FILE* f = std::fopen(fullPath.data(), "rb");
    if (!f)
        return -1;
    const int64_t size = std::fseek(f, 0, SEEK_END) == 0 ? static_cast<int64_t>(std::ftell(f)) : -1;
    std::fclose(f);
    return size;
}

bool isDirectory(StorageType storage, const char* path) {
    String fullPath;
    struct stat info;
    return getFullPath(storage, path, fullPath) && ::stat(fullPath.data(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

bool findFileDir(StorageType storage, const char* dir, const char* name, String& out, bool withDir) {
    out.clear();
    if (!dir || !name)
        return false;
    const bool withExtension = std::strchr(name, '.') != nullptr;
    DirIterator* iterator = openDir(storage, dir, -1);
    if (!iterator)
        return false;
    bool isDir = false;
    String relativePath;
    while (const char* entry = readDir(iterator, &isDir, &relativePath)) {
        if (isDir)
            continue;
        String entryName(entry);
        if (!withExtension)
            tools::removeExtension(entryName);
        if (entryName != String(name))
            continue;
        const unsigned slash = relativePath.findLastChar('/');
        const String relativeDir = slash == String::npos ? String() : relativePath.substr(0, slash);
        if (withDir)
            out.format("%s/%s", dir, relativeDir.data());
        else
            out = relativeDir;
        break;
    }
    closeDir(&iterator);
    return !out.empty();
}

// ---------------------------------------------------------------------------
// Writing

bool writeData(StorageType storage, const char* path, const void* data, unsigned size, bool binary,
               bool append) {
    String fullPath;
    if (!isWritable(storage) || !path || !*path || !getFullPath(storage, path, fullPath))
        return false;
    const char* mode = append ? (binary ? "ab" : "a") : (binary ? "wb" : "w");

    if (append) {
        FILE* f = std::fopen(fullPath.data(), mode);
        if (!f) {
            LOG_ERROR("Couldn't open file for write (%s): %s\n", mode, fullPath.data());
            return false;
        }
        const bool written = size && data && std::fwrite(data, 1, size, f) == size;
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed) {
            LOG_ERROR("Error has occurred while writing data with size %u to file: %s\n", size,
                      fullPath.data());
            return false;
        }
        return true;
    }

    // A temporary file beside the target, renamed over it once complete.
    String tempPath("%s%.*sXXXXXX", fullPath.data(), static_cast<int>(kPartialMark.size()),
                    kPartialMark.data());
    const int fd = mkstemp(const_cast<char*>(tempPath.data()));
    FILE* f = fd >= 0 ? fdopen(fd, mode) : nullptr;
    if (!f) {
        if (fd >= 0) {
            close(fd);
            unlink(tempPath.data());
        }
        LOG_ERROR("Couldn't open file for write (%s): %s\n", mode, fullPath.data());
        return false;
    }
    bool written = size && data && std::fwrite(data, 1, size, f) == size;
    written = std::fflush(f) == 0 && written && fsync(fd) == 0;
    int failure = written ? 0 : errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && std::rename(tempPath.data(), fullPath.data()) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        failure = failure ? failure : EIO;
        unlink(tempPath.data());
        LOG_ERROR("Error has occurred while writing data with size %u to file: %s (%s)\n", size,
                  fullPath.data(), std::strerror(failure));
        // The caller may say why.
        errno = failure;
        return false;
    }
    return true;
}

bool rename(StorageType fromStorage, const char* fromPath, StorageType toStorage, const char* toPath) {
    String from, to;
    if (!isWritable(fromStorage) || !isWritable(toStorage) || !fromPath || !*fromPath || !toPath ||
        !*toPath || !getFullPath(fromStorage, fromPath, from) || !getFullPath(toStorage, toPath, to))
        return false;
    if (from == to)
        return true;
    // rename replaces an existing destination atomically: it is never lost.
    const int result = std::rename(from.data(), to.data());
    if (result != 0) {
        LOG_ERROR("Error (%d) was occurred while renaming file from\n%s\nto\n%s\nerrno: %d\n", result,
                  from.data(), to.data(), errno);
        return false;
    }
    return true;
}

bool remove(StorageType storage, const char* path) {
    String fullPath;
    if (!isWritable(storage) || !path || !*path || !getFullPath(storage, path, fullPath))
        return false;
    const int result = std::remove(fullPath.data());
    if (result != 0) {
        LOG_ERROR("Error (%d) was occurred while removing file at path\n%s\nerrno: %d\n", result,
                  fullPath.data(), errno);
        return false;
    }
    return true;
}

bool createDirectory(StorageType storage, const char* path) {
    String fullPath;
    if (!isWritable(storage) || !path || !*path || !getFullPath(storage, path, fullPath))
        return false;
    const int result = mkdir(fullPath.data(), 0755);
    if (result != 0) {
        LOG_ERROR("Error (%d) was occurred while creating directory at path\n%s\n", result, fullPath.data());
        return false;
    }
    return true;
}

bool createDirectotyAtPath(StorageType storage, const char* path) {
    if (!path || !*path)
        return true;
    if (!isWritable(storage))
        return false;
    String whole(path);
    if (whole.last() == '/')
        whole.trimLast(1);
    for (unsigned pos = 0; pos <= whole.length(); ++pos) {
        if (pos < whole.length() && whole[pos] != '/')
            continue;
        const String prefix = whole.substr(0, pos);
        if (prefix.empty() || isDirectory(storage, prefix.data()))
            continue;
        if (!createDirectory(storage, prefix.data())) {
            LOG_ERROR("Couldn't create '%s' dir for path '%s'\n", prefix.data(), path);
            return false;
        }
    }
    return true;
}

void removeDirTree(StorageType storage, const char* path) {
    String fullPath;
    if (!isWritable(storage) || !path || !*path || !getFullPath(storage, path, fullPath))
        return;
    std::vector<String> subdirectories;
    if (DirIterator* iterator = openDir(storage, path, 0)) {
        bool isDir = false;
        while (const char* name = readDir(iterator, &isDir, nullptr)) {
            const String child("%s/%s", path, name);
            // A link goes itself: what it leads to lies outside the tree.
            struct stat info {};
            const String childPath("%s/%s", fullPath.data(), name);
            const bool link = lstat(childPath.data(), &info) == 0 && S_ISLNK(info.st_mode);
            if (isDir && !link)
                subdirectories.push_back(child);
            else
                remove(storage, child.data());
        }
        closeDir(&iterator);
    }
    for (const String& subdirectory : subdirectories)
        removeDirTree(storage, subdirectory.data());
    const int result = rmdir(fullPath.data());
    if (result != 0)
        LOG_ERROR("Error (%d) was occurred while removing directory at path\n%s\nerrno: %d\n", result,
                  fullPath.data(), errno);
}

// ---------------------------------------------------------------------------
// Listing

struct DirIterator {
    struct Open {
        DIR* dir;
        String relativePath; // of the directory, "" for the listed one
        // Which directory it is: a linked folder that leads back into the
        // listing is not entered again.
        dev_t device;
        ino_t inode;
    };
    unsigned depth = 0; // as unsigned, so -1 never stops
    String name;
    String relativePath;
    String fullPath;

    // A file-system listing: the stack of open directories.
    std::vector<Open> stack;

    // An archive listing.
    ZipArchive archive = nullptr;
    zip_int64_t entryCount = 0;
    zip_int64_t nextEntry = 0;
    std::set<std::string> seenPrefixes;
    std::vector<std::string> pendingDirectories;
    std::string pendingFile;
    bool hasPendingFile = false;
};

namespace {

bool endsWith(const char* text, const char* suffix) {
    const size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::memcmp(text + n - m, suffix, m) == 0;
}

unsigned countSlashes(std::string_view text) {
    return static_cast<unsigned>(std::count(text.begin(), text.end(), '/'));
}

const char* readFileSystemEntry(DirIterator* it, bool* isDirectory) {
    while (!it->stack.empty()) {
        DirIterator::Open& top = it->stack.back();
        const dirent* entry = readdir(top.dir);
        if (!entry) {
            closedir(top.dir);
            it->stack.pop_back();
            continue;
        }
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        const String relative = top.relativePath.empty()
                                    ? String(entry->d_name)
                                    : String("%s/%s", top.relativePath.data(), entry->d_name);
        const String full("%s/%s", it->fullPath.data(), relative.data());
        // A linked folder is listed as the folder it leads to.
        struct stat info {};
        bool dir = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN || dir)
            dir = stat(full.data(), &info) == 0 && S_ISDIR(info.st_mode);
        it->name = entry->d_name;
        it->relativePath = relative;
        if (isDirectory)
            *isDirectory = dir;
        const bool onStack =
            std::any_of(it->stack.begin(), it->stack.end(), [&](const DirIterator::Open& open) {
                return open.device == info.st_dev && open.inode == info.st_ino;
            });
        if (dir && !onStack && it->stack.size() <= it->depth)
            if (DIR* sub = opendir(full.data()))
                it->stack.push_back({sub, relative, info.st_dev, info.st_ino});
        return it->name.data();
    }
    return nullptr;
}

const char* readArchiveEntry(DirIterator* it, bool* isDirectory) {
    for (;;) {
        if (!it->pendingDirectories.empty()) {
            const std::string prefix = it->pendingDirectories.front();
            it->pendingDirectories.erase(it->pendingDirectories.begin());
            const size_t slash = prefix.rfind('/');
            it->name = prefix.substr(slash == std::string::npos ? 0 : slash + 1).c_str();
            it->relativePath = prefix.c_str();
            if (isDirectory)
                *isDirectory = true;
            return it->name.data();
        }
        if (it->hasPendingFile) {
            it->hasPendingFile = false;
            const size_t slash = it->pendingFile.rfind('/');
            it->name = it->pendingFile.substr(slash == std::string::npos ? 0 : slash + 1).c_str();
            it->relativePath = it->pendingFile.c_str();
            if (isDirectory)
                *isDirectory = false;
            return it->name.data();
        }
        if (it->nextEntry >= it->entryCount)
            return nullptr;
        const char* fileName;
        {
            CriticalSectionLock lock(_.lock);
            fileName =
                zip_get_name(it->archive, static_cast<zip_uint64_t>(it->nextEntry++), ZIP_FL_UNCHANGED);
        }
        if (!TOLMAR_SOFT_ASSERT(fileName)) {
            it->nextEntry = it->entryCount;
            return nullptr;
        }
        const std::string_view entryName(fileName);
        // Every directory of the entry not seen before comes first, down to the depth.
        for (size_t slash = entryName.find('/'); slash != std::string_view::npos;
             slash = entryName.find('/', slash + 1)) {
            const std::string prefix(entryName.substr(0, slash));
            if (countSlashes(prefix) > it->depth)
                break;
            if (!prefix.empty() && it->seenPrefixes.insert(prefix).second)
                it->pendingDirectories.push_back(prefix);
        }
        if (!entryName.empty() && entryName.back() != '/' && countSlashes(entryName) <= it->depth) {
            it->pendingFile = std::string(entryName);
            it->hasPendingFile = true;
        }
    }
}

} // namespace

DirIterator* openDir(StorageType storage, const char* path, int depth) {
    String fullPath;
    if (!path || !getFullPath(storage, path, fullPath)) {
        LOG_ERROR("Fail to open dir '%s' to scan!\n", path ? path : "");
        return nullptr;
    }
    auto iterator = std::make_unique<DirIterator>();
    iterator->depth = static_cast<unsigned>(depth);
    iterator->fullPath = fullPath;
    if (endsWith(path, ".zip")) {
        iterator->archive = zipOpen(storage, path);
        if (!iterator->archive) {
            LOG_ERROR("Fail to open dir '%s' to scan!\n", fullPath.data());
            return nullptr;
        }
        CriticalSectionLock lock(_.lock);
        iterator->entryCount = zip_get_num_entries(iterator->archive, ZIP_FL_UNCHANGED);
        return iterator.release();
    }
    DIR* dir = opendir(fullPath.data());
    if (!dir) {
        LOG_ERROR("Fail to open dir '%s' to scan!\n", fullPath.data());
        return nullptr;
    }
    struct stat info {};
    fstat(dirfd(dir), &info);
    iterator->stack.push_back({dir, String(), info.st_dev, info.st_ino});
    return iterator.release();
}

const char* readDir(DirIterator* iterator, bool* isDirectory, String* relativePath) {
    if (!iterator)
        return nullptr;
    const char* name = iterator->archive ? readArchiveEntry(iterator, isDirectory)
                                         : readFileSystemEntry(iterator, isDirectory);
    if (name && relativePath)
        *relativePath = iterator->relativePath;
    return name;
}

void closeDir(DirIterator** slot) {
    if (!slot || !*slot)
        return;
    DirIterator* iterator = *slot;
    for (DirIterator::Open& open : iterator->stack)
        closedir(open.dir);
    if (iterator->archive)
        zipClose(iterator->archive, false);
    delete iterator;
    *slot = nullptr;
}

// ---------------------------------------------------------------------------
// Archives

ZipArchive zipOpen(StorageType storage, const char* path) {
    String fullPath;
    if (!getFullPath(storage, path, fullPath))
        return nullptr;
    CriticalSectionLock lock(_.lock);
    if (Mounted* m = findMounted(fullPath)) {
        ++m->openCount;
        return m->archive;
    }
    int error = 0;
    ZipArchive archive = zip_open(fullPath.data(), 0, &error);
    if (!archive) {
        LOG_ERROR("Couldn't open zip at path '%s'\n", fullPath.data());
        return nullptr;
    }
    _.mounted.push_back({archive, 1, fullPath});
    return archive;
}

bool isZipOpen(StorageType storage, const char* path) {
    String fullPath;
    if (!getFullPath(storage, path, fullPath))
        return false;
    CriticalSectionLock lock(_.lock);
    return findMounted(fullPath) != nullptr;
}

bool zipClose(ZipArchive archive, bool save) {
    CriticalSectionLock lock(_.lock);
    Mounted* m = archive ? findMounted(archive) : nullptr;
    if (!m) {
        LOG_ERROR("Couldn't close zip archive, because it does not exist!\n");
        return false;
    }
    if (!save && zip_unchange_all(archive) != 0)
        LOG_ERROR("Error has occurred while revert changes in zip arhive!\n");
    if (--m->openCount > 0)
        return true;
    _.mounted.erase(_.mounted.begin() + (m - _.mounted.data()));
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        LOG_ERROR("Error has occurred while closing zip arhive!\n");
        return false;
    }
    return true;
}

bool zipAddFile(ZipArchive archive, const char* name, void* data, unsigned size, bool ownsData) {
    auto dropData = [&] {
        if (ownsData)
            tolmar_free(data);
    };
    if (!archive || !name || !*name || !data || !size) {
        LOG_ERROR("Couldn't move data to zip archive, param is invalid!\n");
        dropData();
        return false;
    }
    CriticalSectionLock lock(_.lock);
    if (!findMounted(archive)) {
        LOG_ERROR("Couldn't move data with name '%s' to zip archive, because zip archive does not open!\n",
                  name);
        dropData();
        return false;
    }
    // libzip frees owned data with free(), which is what tolmar_free does.
    zip_source_t* source = zip_source_buffer(archive, data, size, ownsData ? 1 : 0);
    if (!source) {
        LOG_ERROR("Couldn't create data with name '%s' for move to zip archive!\n", name);
        dropData();
        return false;
    }
    const zip_int64_t index = zip_name_locate(archive, name, ZIP_FL_NOCASE);
    const char* action = index < 0 ? "add" : "replace";
    const bool done = index < 0 ? zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) >= 0
                                : zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) == 0;
    if (!done) {
        LOG_ERROR("Error has occurred while moving data with name '%s' to zip archive! (action: '%s')\n",
                  name, action);
        zip_source_free(source);
        return false;
    }
    return true;
}

bool zipRemoveFile(ZipArchive archive, const char* name) {
    if (!archive || !name) {
        LOG_ERROR("Couldn't remove file from zip arhive, param is invalid!\n");
        return false;
    }
    CriticalSectionLock lock(_.lock);
    if (!findMounted(archive)) {
        LOG_ERROR(
            "Couldn't remove file with name '%s' from zip archive, because zip archive does not open!\n",
            name);
        return false;
    }
    const zip_int64_t index = zip_name_locate(archive, name, ZIP_FL_NOCASE);
    if (index < 0) {
        LOG_ERROR("Couldn't remove file with name '%s' from zip archive, because file does not exist!\n",
                  name);
        return false;
    }
    const int result = zip_delete(archive, static_cast<zip_uint64_t>(index));
    if (result != 0) {
        LOG_ERROR("Error '%d' was occurred while remove file with name '%s' from zip archive!\n", result,
                  name);
        return false;
    }
    return true;
}

namespace {

// Applies the patch; false at the first entry that cannot be applied.
bool applyPatchEntries(ZipArchive archive, ZipArchive patch) {
    const zip_int64_t deleteIndex = zip_name_locate(patch, "delete.txt", ZIP_FL_NOCASE);
    if (deleteIndex >= 0) {
        zip_stat_t stat;
        std::string list;
        if (zip_stat_index(patch, static_cast<zip_uint64_t>(deleteIndex), 0, &stat) == 0 && stat.size) {
            // The declared size is outside data: checked before anything is allocated.
            void* text = isAboveEntryCap(stat) ? nullptr : tolmar_malloc(static_cast<unsigned>(stat.size));
            if (!text) {
                LOG_ERROR("Couldn't apply zip patch, fail to allocate buffer fo delete.txt file (%d)!\n",
                          static_cast<int>(stat.size));
                return false;
            }
            zip_file_t* entry = zip_fopen_index(patch, static_cast<zip_uint64_t>(deleteIndex), 0);
            if (!entry) {
                tolmar_free(text);
                LOG_ERROR("Couldn't apply zip patch, couldn't open zip file at index %d, error is %d!\n",
                          static_cast<int>(deleteIndex), zip_error_code_zip(zip_get_error(patch)));
                return false;
            }
            const zip_int64_t read = zip_fread(entry, text, stat.size);
            zip_fclose(entry);
            if (read >= 0 && static_cast<zip_uint64_t>(read) == stat.size)
                list.assign(static_cast<const char*>(text), stat.size);
            tolmar_free(text);
            if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
                LOG_ERROR("Couldn't apply zip patch, read Error has occurred in file '%s'!\n", "delete.txt");
                return false;
            }
        }
        // Each line names an entry to remove; a name that is not there is only reported.
        size_t start = 0;
        for (;;) {
            const size_t end = list.find('\n', start);
            zipRemoveFile(archive, list.substr(start, end - start).c_str());
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    const zip_int64_t count = zip_get_num_entries(patch, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (i == deleteIndex)
            continue;
        zip_stat_t stat;
        if (zip_stat_index(patch, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            LOG_ERROR("Couldn't apply zip patch, couldn't get zip info at index %d, error is %d!\n",
                      static_cast<int>(i), zip_error_code_zip(zip_get_error(patch)));
            return false;
        }
        zip_file_t* entry = zip_fopen_index(patch, static_cast<zip_uint64_t>(i), 0);
        if (!entry) {
            LOG_ERROR("Couldn't apply zip patch, couldn't open zip file at index %d, error is %d!\n",
                      static_cast<int>(i), zip_error_code_zip(zip_get_error(patch)));
            return false;
        }
        void* data =
            isAboveEntryCap(stat) ? nullptr : tolmar_malloc(static_cast<unsigned>(stat.size ? stat.size : 1));
        if (!data) {
            zip_fclose(entry);
            LOG_ERROR("Couldn't apply zip patch, fail to allocate buffer (%d) for file '%s'!\n",
                      static_cast<int>(stat.size), stat.name);
            return false;
        }
        const zip_int64_t read = zip_fread(entry, data, stat.size);
        zip_fclose(entry);
        if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
            tolmar_free(data);
            LOG_ERROR("Couldn't apply zip patch, read Error has occurred in file '%s'!\n", stat.name);
            return false;
        }
        if (!zipAddFile(archive, stat.name, data, static_cast<unsigned>(stat.size), true))
            return false;
    }
    return true;
}

} // namespace

bool zipApplyContentPatch(ZipArchive archive, ZipArchive patch) {
    CriticalSectionLock lock(_.lock);
    if (!archive || !findMounted(archive)) {
        LOG_ERROR("Couldn't apply zip patch, because zip does not exist!\n");
        return false;
    }
    if (!patch || !findMounted(patch)) {
        LOG_ERROR("Couldn't apply zip patch, because zip patch does not exist!\n");
        return false;
    }
    if (archive == patch) {
        LOG_ERROR("Are you stupid?! :)\n");
        return false;
    }
    if (applyPatchEntries(archive, patch))
        return true;
    // Nothing half-applied may be written when the caller closes with save.
    zip_unchange_all(archive);
    return false;
}

bool zipGetContentMD5(ZipArchive archive, String& out) {
    CriticalSectionLock lock(_.lock);
    if (!archive || !findMounted(archive)) {
        LOG_ERROR("Couldn't get md5 of zip's content, because zip does not exist!\n");
        return false;
    }
    struct Item {
        std::string name;
        uint32_t crc;
    };
    std::vector<Item> items;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 && stat.name)
            items.push_back({stat.name, stat.crc});
    }
    if (items.empty()) {
        LOG_ERROR("Couldn't get md5 of zip's content, have no files in zip archive!\n");
        return false;
    }
    // Equal names keep their archive order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.name < b.name; });
    String text;
    for (const Item& item : items)
        text.appendFormat("%s_%u ", item.name.c_str(), item.crc);
    text.trimLast(1);
    tools::md5Hex(text.data(), text.length(), out);
    return true;
}

bool validateZip(ZipArchive archive) {
    if (!archive)
        return false;
    std::vector<uint8_t> chunk(kCrcChunkSize);
    bool valid = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!isFileEntryName(name))
            continue;
        zip_stat_t stat;
        zip_file_t* entry = nullptr;
        uint64_t total = 0;
        uint32_t actual = 0;
        bool readable = zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
                        (entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) != nullptr;
        // The CRC is taken piece by piece, so a huge entry needs no huge block.
        while (readable) {
            const zip_int64_t read = zip_fread(entry, chunk.data(), chunk.size());
            if (read < 0)
                readable = false;
            if (read <= 0)
                break;
            actual = tools::crc32Update(actual, chunk.data(), static_cast<size_t>(read));
            total += static_cast<uint64_t>(read);
        }
        if (entry)
            zip_fclose(entry);
        // Fewer or more bytes than declared is a broken entry that loadFile could not read.
        if (!readable || total == 0 || total != stat.size) {
            LOG_ERROR("validateZip: file has no data! file: '%s'\n", name);
            valid = false;
        } else if (actual != stat.crc) {
            LOG_ERROR("validateZip: incorrect crc for file: '%s', expected: %u, actual: %u\n", name, stat.crc,
                      actual);
            valid = false;
        }
    }
    return valid;
}

bool validateZipFile(StorageType storage, const char* path) {
    String fullPath;
    if (!getFullPath(storage, path, fullPath))
        return false;
    int error = 0;
    ZipArchive archive = zip_open(fullPath.data(), ZIP_RDONLY, &error);
    if (!archive) {
        LOG_ERROR("Couldn't open zip at path '%s'\n", fullPath.data());
        return false;
    }
    const bool valid = validateZip(archive);
    zip_discard(archive);
    return valid;
}

void* readFirstZipEntry(StorageType storage, const char* path, unsigned* size, unsigned maxSize) {
    String fullPath;
    if (!getFullPath(storage, path, fullPath))
        return nullptr;
    int error = 0;
    ZipArchive archive = zip_open(fullPath.data(), ZIP_RDONLY, &error);
    if (!archive) {
        LOG_ERROR("Couldn't open zip at path '%s'\n", fullPath.data());
        return nullptr;
    }
    void* block = nullptr;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (isFileEntryName(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0))) {
            block = readEntry(archive, static_cast<zip_uint64_t>(i), size, nullptr, 0, maxSize);
            break;
        }
    }
    zip_discard(archive);
    return block;
}

// ---------------------------------------------------------------------------
// Streams

namespace {

Stream* findStream(int id) {
    for (Stream& s : _.streams)
        if (s.id == id)
            return &s;
    return nullptr;
}

void closeStreamHandles(Stream& s) {
    if (s.plain)
        std::fclose(s.plain);
    if (s.entry)
        zip_fclose(s.entry);
    s.plain = nullptr;
    s.entry = nullptr;
}

} // namespace

int streamOpen(StorageType storage, const char* path, int* size) {
    CriticalSectionLock lock(_.lock);
    String fullPath;
    if (!path || !getFullPath(storage, path, fullPath))
        return 0;
    if (_.streams.size() >= kMaxStreams) {
        LOG_ERROR("Couldn't open stream at path '%s', limit reached (%d)\n", fullPath.data(), kMaxStreams);
        return 0;
    }
    Stream stream{};
    if (storage == stData) {
        const ArchiveEntry found = findInArchives(path, nullptr);
        zip_stat_t stat;
        if (found.archive &&
            zip_stat_index(found.archive, static_cast<zip_uint64_t>(found.index), 0, &stat) == 0 &&
            stat.size <= INT32_MAX) {
            stream.entry = zip_fopen_index(found.archive, static_cast<zip_uint64_t>(found.index), 0);
            if (stream.entry) {
                stream.inArchive = true;
                stream.archive = found.archive;
                stream.index = static_cast<zip_uint64_t>(found.index);
                stream.size = static_cast<int>(stat.size);
            }
        }
    }
    if (!stream.entry) {
        stream.plain = std::fopen(fullPath.data(), "rb");
        long fileSize = -1;
        if (stream.plain && std::fseek(stream.plain, 0, SEEK_END) == 0)
            fileSize = std::ftell(stream.plain);
        if (!stream.plain || fileSize < 0 || fileSize > INT32_MAX ||
            std::fseek(stream.plain, 0, SEEK_SET) != 0) {
            closeStreamHandles(stream);
            LOG_ERROR("Couldn't open stream at path '%s', file not found!\n", fullPath.data());
            return 0;
        }
        stream.size = static_cast<int>(fileSize);
    }
    stream.id = _.nextStreamId++;
    _.streams.push_back(stream);
    if (size)
        *size = stream.size;
    return stream.id;
}

int streamRead(int id, void* buffer, int length) {
    CriticalSectionLock lock(_.lock);
    Stream* s = findStream(id);
    if (!s) {
        LOG_ERROR("Couldn't read stream next data, stream does not exists!\n");
        return -1;
    }
    if (!buffer || length <= 0) {
        LOG_ERROR("Couldn't read stream next data, output buffer is not valid!\n");
        return 0;
    }
    if (s->position >= s->size)
        return 0;
    const int64_t read =
        s->inArchive ? zip_fread(s->entry, buffer, static_cast<zip_uint64_t>(length))
                     : static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(length), s->plain));
    if (read > 0) {
        s->position += static_cast<int>(read);
        return static_cast<int>(read);
    }
    LOG_ERROR("Couldn't read stream data from %s, read error occured! Last stream pos is '%d'.\n",
              s->inArchive ? "zip" : "file", s->position);
    return 0;
}

bool streamSetPosition(int id, int position) {
    CriticalSectionLock lock(_.lock);
    Stream* s = findStream(id);
    if (!s) {
        LOG_ERROR("Couldn't rewind stream, stream does not exists!\n");
        return false;
    }
    if (s->size >= 1)
        position = std::clamp(position, 0, s->size);
    if (position == s->position)
        return true;
    if (!s->inArchive) {
        const int code = std::fseek(s->plain, position, SEEK_SET);
        if (code != 0) {
            LOG_ERROR("Couldn't set stream position, std file seek error! (code is '%d')\n", code);
            return false;
        }
        s->position = position;
        return true;
    }
    // An entry cannot seek: reopen it to go back, then read forward.
    if (position < s->position) {
        zip_fclose(s->entry);
        s->entry = zip_fopen_index(s->archive, s->index, 0);
        s->position = 0;
    }
    while (s->entry && s->position < position) {
        const int step = std::min<int>(position - s->position, static_cast<int>(kScratchSize));
        const zip_int64_t read = zip_fread(s->entry, _.scratch.get(), static_cast<zip_uint64_t>(step));
        if (read <= 0)
            break;
        s->position += static_cast<int>(read);
    }
    if (!s->entry || s->position != position) {
        LOG_ERROR("Couldn't set stream position, zip file seek error!\n");
        return false;
    }
    return true;
}

bool streamClose(int id) {
    CriticalSectionLock lock(_.lock);
    Stream* s = findStream(id);
    if (!s) {
        LOG_ERROR("Couldn't close stream, stream does not exists!\n");
        return false;
    }
    closeStreamHandles(*s);
    // The last record takes the freed place.
    *s = _.streams.back();
    _.streams.pop_back();
    return true;
}

// ---------------------------------------------------------------------------
// Life cycle

namespace {

bool isPartialWrite(std::string_view name) {
    const size_t mark = name.rfind(kPartialMark);
    return mark != std::string_view::npos && name.size() - mark - kPartialMark.size() == kPartialSuffixLength;
}

// Symbolic links are neither followed nor removed: only what a write of ours
// left in a folder of ours goes.
void removePartialWrites(const char* root) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!root || !*root || !fs::is_directory(root, error))
        return;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->is_symlink(error) ||
            !isPartialWrite(it->path().filename().native()))
            continue;
        if (fs::remove(it->path(), error))
            LOG_INFO("Removed '%s', a write that did not complete\n", it->path().c_str());
        error.clear();
    }
}

} // namespace

void init() {
    const app::InitParams& params = app::getInitParams();
    const char* roots[] = {params.dataPath, params.documentsPath, params.persistentPath, params.cachePath};
    for (int storage = stData; storage <= stCache; ++storage)
        _.roots[storage] = roots[storage];
    // Documents and PersistentStorage may be one folder: each is walked once.
    for (int storage = stDocuments; storage <= stCache; ++storage)
        if (std::none_of(roots + stDocuments, roots + storage,
                         [&](const char* earlier) { return std::strcmp(earlier, roots[storage]) == 0; }))
            removePartialWrites(roots[storage]);
    _.mounted.reserve(kMountedReserve);
    _.streams.reserve(kMaxStreams);
    if (!_.lock)
        _.lock = createCriticalSection();
    if (!_.scratch)
        _.scratch.reset(new uint8_t[kScratchSize]);
}

void shutdown() {
    {
        CriticalSectionLock lock(_.lock);
        TOLMAR_SOFT_ASSERT(_.streams.empty());
        for (Stream& s : _.streams)
            closeStreamHandles(s);
        _.streams.clear();
        for (Mounted& m : _.mounted)
            if (zip_close(m.archive) != 0)
                zip_discard(m.archive);
        _.mounted.clear();
        _.scratch.reset();
    }
    destroyCriticalSection(_.lock);
    _.lock = nullptr;
}

} // namespace file
