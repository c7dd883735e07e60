// All file access: files named by a storage and a path relative to its root,
// the read-only "Data" storage overlaid by mounted zip archives (newest first,
// names without regard to case), writes, listings, read streams, and the zip
// edits, patches, fingerprints and checks of downloadable content.
// Any thread may call these (archive and stream work runs under the file lock).
// Loaded blocks are new tolmar_malloc blocks the caller frees with tolmar_free.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>

struct zip; // libzip's archive

namespace file {

enum StorageType : int {
    stData = 0, // read-only; mounted archives are consulted first
    stDocuments = 1,
    stPersistentStorage = 2,
    stCache = 3,
    stNone = 4, // the path is used exactly as passed (absolute)
    numStorageTypes = 5,
};

using ZipArchive = ::zip*;
struct DirIterator;

constexpr unsigned kMaxStreams = 32;

void init();
void shutdown();

// The roots of storages 0..3 are taken from the engine's start record at init;
// tools and tests may set them afterwards.
void setStorageRoot(StorageType storage, const char* root);
// Where "_lng" in paths gets its language suffix from: localization installs
// the current language's at its start; null (the default) gives none. With an
// empty suffix "_lng" stays in the path.
using LanguageSuffixSource = const char* (*)();
void setLanguageSuffixSource(LanguageSuffixSource source);

// Archive entries read whole (loadFile, readFirstZipEntry, patches and their
// "delete.txt") are refused above this size; 100 MiB unless set.
constexpr unsigned kDefaultMaxEntrySize = 100u * 1024u * 1024u;
void setMaxEntrySize(unsigned bytes);
unsigned getMaxEntrySize();

// ---- Paths

const char* storageTypeToString(int storage);
const char* getStorageRoot(StorageType storage);
// False for an unknown storage or a null path, and (reported) for a path of
// storages 0..3 that is absolute or has a ".." component.
bool getFullPath(StorageType storage, const char* path, String& out);

// ---- Reading

// The whole file followed by one zero byte (not counted in `size`). With an
// alignment (a power of two) the data starts at `*alignedData`, inside the block.
void* loadFile(StorageType storage, const char* path, unsigned* size, ZipArchive archive = nullptr,
               void** alignedData = nullptr, unsigned alignment = 0);
bool exists(StorageType storage, const char* path, ZipArchive archive = nullptr);
// -1 when the file is not found.
int64_t getFileSize(StorageType storage, const char* path, ZipArchive archive = nullptr);
bool isDirectory(StorageType storage, const char* path);
// Searches the tree under `dir` for the first file called `name` (compared with
// its extension only when `name` has one) and gives that file's directory.
bool findFileDir(StorageType storage, const char* dir, const char* name, String& out, bool withDir);

// ---- Writing (storages 1..3 only)

// Replaces the file through a temporary file and a rename, so a crash never
// leaves it cut short; appending writes in place. A failed replacement
// leaves the system's reason in errno.
bool writeData(StorageType storage, const char* path, const void* data, unsigned size, bool binary,
               bool append);
bool rename(StorageType fromStorage, const char* fromPath, StorageType toStorage, const char* toPath);
bool remove(StorageType storage, const char* path);
bool createDirectory(StorageType storage, const char* path);
// Creates every missing directory along the path.
bool createDirectotyAtPath(StorageType storage, const char* path);
void removeDirTree(StorageType storage, const char* path);

// ---- Listing: a directory of the file system, or the entries of a ".zip".
// Depth 0 lists the directory alone, -1 descends without limit.

DirIterator* openDir(StorageType storage, const char* path, int depth);
// The next entry's name (valid until the next call), or null at the end.
const char* readDir(DirIterator* iterator, bool* isDirectory, String* relativePath);
void closeDir(DirIterator** iterator);

// ---- Zip archives. Mounted archives are counted: opening a mounted path again
// gives the same handle, and only the last close unmounts it.

ZipArchive zipOpen(StorageType storage, const char* path);
bool isZipOpen(StorageType storage, const char* path);
// Without `save` every pending change is reverted first.
bool zipClose(ZipArchive archive, bool save);
// Adds or replaces an entry (names without regard to case). Data that is not
// owned must stay valid until the archive is closed.
bool zipAddFile(ZipArchive archive, const char* name, void* data, unsigned size, bool ownsData);
bool zipRemoveFile(ZipArchive archive, const char* name);
// Removes the names listed in the patch's "delete.txt", then adds or replaces
// every other entry of the patch. On failure every pending change of the
// archive is reverted, so closing it with save writes nothing half-applied.
bool zipApplyContentPatch(ZipArchive archive, ZipArchive patch);
// The MD5 hex of "name_crc" items sorted by name: a fingerprint independent of
// the order of the entries.
bool zipGetContentMD5(ZipArchive archive, String& out);
// Every file entry is readable, not empty and matches its CRC-32. Takes no
// lock: nothing else may use the archive meanwhile.
bool validateZip(ZipArchive archive);
bool validateZipFile(StorageType storage, const char* path);
// The first file entry of an archive that is not mounted, as from loadFile;
// `maxSize` (0: none) lowers the entry limit for this read.
void* readFirstZipEntry(StorageType storage, const char* path, unsigned* size, unsigned maxSize = 0);

// ---- Read streams: at most kMaxStreams open; ids are never reused.

// 0 on failure.
int streamOpen(StorageType storage, const char* path, int* size);
// Bytes read; 0 at the end or on an error; -1 for an unknown id.
int streamRead(int id, void* buffer, int length);
bool streamSetPosition(int id, int position);
bool streamClose(int id);

} // namespace file
