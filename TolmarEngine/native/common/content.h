// Downloadable content: the registry of content archives (from remote config
// 1), the server check of their hashes, resumable downloads one at a time,
// installation on a worker ("content_async"), and the events 33 to 38.
// Main thread only. ContentInfo records belong to the module; a pointer stays
// valid until the registry is rebuilt or the module stops.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plist {
class Element;
}

namespace content {

constexpr unsigned ENGINE_CONTENT_MAX_NUM = 1024;

struct ContentInfo {
    String name;
    // "downloadable_content/[<dir>/]<name>.zip" in the persistent storage.
    String path;
    bool require = false;
    // Hash of the installed archive's entry names and CRCs; "0" when none.
    String md5Value = "0";
    // The archive's size, or the size the server announced for its new version.
    uint64_t size = 0;
};

enum DownloadState : int32_t {
    Queued = 0,
    Downloading = 1,
    Downloaded = 2, // handed to the applier
    Installed = 3,
    Failed = 4,
    Cancelling = 5,
};

void init();
void shutdown();

void setStaticContentName(const char* name);
int getStorage();
const char* getDirectory();

// Checks required, installed and found archives; event 33 tells the result.
void checkForUpdates();
bool requestDiffs(const std::vector<String>& names);
void cancelUpdateCheck();

void clearDownloads();
bool isDownloading();
std::vector<String> getDownloadingNames();
uint64_t getDownloadSize(const std::vector<String>& names);
uint64_t getDownloadedSize(const std::vector<String>& names);
// Downloads what the last check found, highest priority first.
void startDownload(const std::function<unsigned int(const String&)>& priority);
// Bytes, or -1 when unknown.
int64_t getFreeSpace();

bool isAvailable(const char* name);
uint64_t getSize(const char* name);
// Where the content's archive is or will be installed in the storage
// (registering an unknown name); empty for a name that is not one safe
// file-name component.
String getArchivePath(const char* name);
// Removes the archive and forgets the content; an archive in use is kept.
bool remove(const char* name);
ContentInfo* find(const char* name);
// Null for a name that is not one safe file-name component.
ContentInfo* findOrAdd(const char* name);

// Rebuilds the registry from the "content" config.
void setup(const plist::Element* config);
// One path component of [A-Za-z0-9._-], not starting with a dot.
bool isSafeName(const char* text);

void onEvent(unsigned short id, void* param);

} // namespace content
