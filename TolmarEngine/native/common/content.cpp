// Sections: state and helpers; registry; check; downloads and their stream
// callbacks; applier; the module's operations.
#include "TolmarEngine/native/common/content.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/content_archive.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/stream/network_stream.h"
#include "TolmarEngine/native/network/url_for_log.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace content {
namespace {

// ---- State and helpers

constexpr file::StorageType kStorage = file::stPersistentStorage;
constexpr const char* kDirectory = "downloadable_content";
constexpr const char* kCheckPath = "proto_gs_api/static_content/check_updates";
constexpr const char* kCommonListKeys[] = {"content_2.12.72", "content"};
constexpr const char* kPlatformListKeys[] = {"content_ios_2.12.72", "content_ios"};
constexpr unsigned kMaxNameLength = 128;
constexpr int kCheckCancelled = -2002;
constexpr int kNoCheck = -1;
constexpr int kApplierQueue = 0;
constexpr unsigned kApplierSleepMs = 40;
constexpr int kMaxProgress = 10000;

struct Download {
    uint64_t id = 0;
    ContentInfo* info = nullptr;
    // Copies of the content's name and archive path: the applier reads these,
    // never the registry.
    String name;
    String archivePath;
    String url;
    String tmpPath;
    uint64_t size = 0;
    bool isPatch = false;
    uint64_t downloaded = 0;
    std::atomic<int32_t> state{Queued};
    bool abandoned = false;
};

// Shared with the applier job, which frees it once it sees the stop flag.
struct Applier {
    std::atomic<bool> stop{false};
    std::atomic<Download*> held{nullptr};
    std::atomic<uint64_t> received{0};
    std::atomic<bool>* archivesChanged = nullptr;
    // The held download counts as work in flight until it is applied.
    std::atomic<work_in_flight::Id> applying{0};
};

struct State {
    CriticalSection lock = nullptr;
    GSProtocol::RequestHandle check;
    String staticContentName;
    std::vector<ContentInfo*> contents;
    // Unregistered while a download still referred to them.
    std::vector<ContentInfo*> setAside;
    std::vector<Download*> downloads;
    uint64_t nextDownloadId = 1;
    std::atomic<bool> archivesChanged{false};
    Applier* applier = nullptr;
    uint64_t batchStartTicks = 0;
    uint64_t batchBytes = 0;
};
State _;

bool is(const Download& d, DownloadState state) {
    return d.state.load() == state;
}

bool isBusy(const Download& d) {
    return is(d, Downloading) || is(d, Downloaded);
}

// One transfer or installation at a time, the applier's included.
bool anyBusy() {
    return std::any_of(_.downloads.begin(), _.downloads.end(),
                       [](const Download* d) { return isBusy(*d); }) ||
           (_.applier && _.applier->held.load());
}

Download* findDownload(uint64_t id) {
    for (Download* d : _.downloads)
        if (d->id == id)
            return d;
    return nullptr;
}

bool contains(const std::vector<String>& names, const String& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void sendChecked(int result) {
    event::send<event::Id::ContentChecked>(&result);
}

// ---- Registry

void updateInfo(ContentInfo& info) {
    info.md5Value = "0";
    info.size = 0;
    if (!file::exists(kStorage, info.path.data()))
        return;
    if (file::ZipArchive archive = file::zipOpen(kStorage, info.path.data())) {
        String hash;
        if (file::zipGetContentMD5(archive, hash))
            info.md5Value = hash;
        file::zipClose(archive, false);
    }
    const int64_t size = file::getFileSize(kStorage, info.path.data());
    info.size = size > 0 ? static_cast<uint64_t>(size) : 0;
}

ContentInfo* addContentInfo(const char* name, const plist::Elem& entry) {
    if (!name || !*name) {
        LOG_ERROR("Couldn't add content, name is invalid!\n");
        return nullptr;
    }
    if (!isSafeName(name)) {
        LOG_WARNING("Content name '%s' is not a safe file name, refused!\n", name);
        return nullptr;
    }
    if (ContentInfo* known = find(name))
        return known;
    const char* dir = entry.getElem("dir").getString("");
    if (*dir && !isSafeName(dir)) {
        LOG_WARNING("Content '%s' has an unsafe dir '%s', refused!\n", name, dir);
        return nullptr;
    }
    auto* info = new ContentInfo;
    info->name = name;
    info->path.format("%s/", kDirectory);
    if (*dir)
        info->path.appendFormat("%s/", dir);
    info->path.appendFormat("%s.zip", name);
    info->require = entry.getElem("require").getBool(false);
    _.contents.push_back(info);
    updateInfo(*info);
    return info;
}

void addContentList(const plist::Elem& list) {
    TOLMAR_SOFT_ASSERT(_.contents.size() + list.getNumElems() <= ENGINE_CONTENT_MAX_NUM);
    for (plist::Element* child : list) {
        if (_.contents.size() >= ENGINE_CONTENT_MAX_NUM)
            break;
        const plist::Elem entry(child);
        addContentInfo(entry.getName(), entry);
    }
}

bool isReferenced(const ContentInfo* info) {
    return std::any_of(_.downloads.begin(), _.downloads.end(),
                       [info](const Download* d) { return d->info == info; });
}

// Forgets a content; one a download still refers to stays alive until shutdown.
void unregister(ContentInfo* info) {
    _.contents.erase(std::find(_.contents.begin(), _.contents.end(), info));
    if (isReferenced(info))
        _.setAside.push_back(info);
    else
        delete info;
}

plist::Elem firstList(const plist::Elem& root, const char* const (&keys)[2]) {
    for (const char* key : keys) {
        const plist::Elem list = root.getElem(key);
        if (list.isValid())
            return list;
    }
    return {};
}

// ---- Check

// Deletes an archive the server no longer has; one in use stays.
void deleteContent(ContentInfo* info) {
    if (file::isZipOpen(kStorage, info->path.data()))
        return;
    if (file::exists(kStorage, info->path.data())) {
        const bool removed = file::remove(kStorage, info->path.data());
        LOG_INFO("Removed file '%s' with result: %d\n", info->path.data(), removed ? 1 : 0);
        unregister(info);
        texcache::clear();
    } else {
        unregister(info);
    }
}

void addDownload(ContentInfo* info, const char* url, uint64_t size, bool isPatch, const char* state) {
    for (const Download* d : _.downloads)
        if (d->info == info) {
            LOG_WARNING("Content with name '%s' is downloading now!\n", info->name.data());
            return;
        }
    auto* d = new Download;
    d->id = _.nextDownloadId++;
    d->info = info;
    d->name = info->name;
    d->archivePath = info->path;
    GSProtocol::constructURL(d->url, url);
    d->tmpPath.format("%s_%s", info->name.data(), state);
    d->size = size;
    d->isPatch = isPatch;
    if (file::exists(kStorage, d->tmpPath.data())) {
        const int64_t partial = file::getFileSize(kStorage, d->tmpPath.data());
        if (partial < 0 || static_cast<uint64_t>(partial) >= size)
            file::remove(kStorage, d->tmpPath.data());
        else
            d->downloaded = static_cast<uint64_t>(partial);
    }
    _.downloads.push_back(d);
}

void applyUpdateResponseInfo(const plist::Elem& root) {
    LOG_INFO("Content update request was successfull: %s\n", root.getElem("info").getString(""));
    for (plist::Element* child : root) {
        const plist::Elem entry(child);
        if (entry.getType() != plist::tDict)
            continue;
        const char* name = entry.getElem("name").getString("");
        const char* type = entry.getElem("type").getString("");
        const char* url = entry.getElem("url").getString("");
        const int64_t size = entry.getElem("size").getInt64(0);
        const char* state = entry.getElem("state").getString("");
        ContentInfo* info = *name ? findOrAdd(name) : nullptr;
        if (!info) {
            LOG_WARNING("Content with name '%s' not registered!\n", name);
            continue;
        }
        const bool isDelete = std::strcmp(type, "delete") == 0;
        if (size < 0 || (!isDelete && !isSafeName(state))) {
            LOG_WARNING("Content '%s' has an invalid size (%lld) or state '%s', refused!\n", name,
                        static_cast<long long>(size), state);
            continue;
        }
        info->size = static_cast<uint64_t>(size);
        if (isDelete) {
            LOG_INFO("Content with name '%s' and size '%lld' doesn't exist on server (contentType is '%s'), "
                     "url:\n%s\nmd5 is '%s'\n",
                     name, static_cast<long long>(size), type, url, info->md5Value.data());
            deleteContent(info);
        } else {
            LOG_INFO(
                "New content with name '%s', type '%s' and size '%lld' ready to download from url:\n%s\nmd5 "
                "is '%s'\n",
                name, type, static_cast<long long>(size), url, info->md5Value.data());
            addDownload(info, url, static_cast<uint64_t>(size), std::strcmp(type, "update") == 0, state);
        }
    }
}

void takeCheckResponse(const GSProtocol::Response& response) {
    _.check = GS_HANDLE_INVALID;
    if (response.element)
        applyUpdateResponseInfo(plist::Elem(response.element));
    else
        LOG_ERROR("Content update request was failed with error code '%d' and msg is '%s'\n",
                  response.errorCode, response.errorMessage);
    int result = response.errorCode;
    // A failure without a code of its own must not read as success.
    if (result == 0 && response.result == GSProtocol::RESULT_CANCELLED)
        result = kCheckCancelled;
    else if (result == 0 && response.result != GSProtocol::RESULT_SUCCESS)
        result = kNoCheck;
    sendChecked(result);
}

// ---- Downloads and their stream callbacks

void startNextDownload();
void onDownloadComplete();
void startApplier();
void stopApplier();

uint64_t partialSize(const Download& d) {
    const int64_t size = file::getFileSize(kStorage, d.tmpPath.data());
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

bool applyDownloadData(Download& d, uint64_t received, std::atomic<bool>& archivesChanged) {
    if (d.downloaded + received != d.size) {
        LOG_WARNING(
            "Couldn't process downloaded archive ('%s'), expected size (%llu) does not match with actual "
            "(%llu)!\n",
            d.archivePath.data(), static_cast<unsigned long long>(d.size),
            static_cast<unsigned long long>(d.downloaded + received));
        return false;
    }
    if (d.isPatch) {
        const bool patched = content_archive::applyPatch(d.tmpPath.data(), d.archivePath.data());
        // A failed validation of the merged result has removed the archive too.
        archivesChanged = archivesChanged || patched || !file::exists(kStorage, d.archivePath.data());
        return patched;
    }
    bool replaced = false;
    const bool installed = content_archive::installWhole(d.tmpPath.data(), d.archivePath.data(), replaced);
    if (replaced)
        archivesChanged = true;
    return installed;
}

// The end of one transfer, and again for a download the applier has finished.
void finishDownload(Download* d, uint64_t received, bool resumeRefused) {
    if (!d) {
        LOG_WARNING("Downloading complete, but no info found!\n");
    } else {
        if (is(*d, Cancelling)) {
            d->state = Failed;
        } else if (is(*d, Downloading)) {
            if (resumeRefused) {
                // The server would not continue the partial file: start it over.
                LOG_WARNING("Download of '%s' could not be resumed, it starts over!\n", d->name.data());
                file::remove(kStorage, d->tmpPath.data());
                d->state = Failed;
            } else if (_.applier && !_.applier->held.load()) {
                d->state = Downloaded;
                _.applier->received = received;
                _.applier->applying = work_in_flight::begin(work_in_flight::kUntimedLimitSeconds);
                _.applier->held = d;
                return;
            } else {
                d->state = applyDownloadData(*d, received, _.archivesChanged) ? Installed : Failed;
            }
        }
        if (is(*d, Installed)) {
            updateInfo(*d->info);
            event::send<event::Id::ContentInstalled>(d->name.data());
        } else {
            d->downloaded = partialSize(*d);
            event::send<event::Id::ContentFailed>(d->name.data());
        }
    }
    startNextDownload();
}

void onDownloadingComplete(uint64_t id, uint64_t received, bool resumeRefused) {
    CriticalSectionLock lock(_.lock);
    finishDownload(findDownload(id), received, resumeRefused);
}

void onDownloadingData(uint64_t id, const void* bytes, uint64_t length, bool* cancel) {
    CriticalSectionLock lock(_.lock);
    const Download* d = findDownload(id);
    if (!d || length > UINT32_MAX ||
        !file::writeData(kStorage, d->tmpPath.data(), bytes, static_cast<unsigned>(length), true, true)) {
        *cancel = true;
        return;
    }
    _.batchBytes += length;
}

void onDownloadingProgress(uint64_t id, int64_t received, bool* cancel) {
    CriticalSectionLock lock(_.lock);
    Download* d = findDownload(id);
    if (!d) {
        LOG_WARNING("Downaloding in progress, but no info found! Cancelling download...\n");
        *cancel = true;
        return;
    }
    if (is(*d, Cancelling)) {
        LOG_INFO("Cancelling download content with name '%s'...\n", d->name.data());
        *cancel = true;
        finishDownload(d, static_cast<uint64_t>(std::max<int64_t>(received, 0)), false);
        return;
    }
    uint64_t total = 0;
    uint64_t done = 0;
    for (const Download* other : _.downloads) {
        if (!is(*other, Cancelling))
            total += other->size;
        if (is(*other, Installed))
            done += other->size;
        else if (is(*other, Queued) || is(*other, Downloading) || is(*other, Failed))
            done += other->downloaded;
    }
    const uint64_t sum = done + static_cast<uint64_t>(std::max<int64_t>(received, 0));
    const uint64_t progress =
        total > 0 ? std::min<uint64_t>(sum / total * kMaxProgress + sum % total * kMaxProgress / total,
                                       kMaxProgress)
                  : 0;
    event::send<event::Id::ContentDownloadProgress>(static_cast<int>(progress));
}

bool startStream(Download& d) {
    const uint64_t id = d.id;
    network_stream::ChunkCallbacks callbacks;
    callbacks.onComplete = [id](bool, const char*, uint64_t received, bool resumeRefused) {
        onDownloadingComplete(id, received, resumeRefused);
    };
    callbacks.onProgress = [id](const char*, int64_t, int64_t transferred, bool* cancel) {
        onDownloadingProgress(id, transferred, cancel);
    };
    callbacks.onData = [id](const char*, const void* bytes, uint64_t length, bool* cancel) {
        onDownloadingData(id, bytes, length, cancel);
    };
    return network_stream::startRequest(d.url.data(), callbacks, d.downloaded);
}

void startNextDownload() {
    if (anyBusy())
        return;
    for (Download* d : _.downloads) {
        if (!is(*d, Queued))
            continue;
        if (startStream(*d)) {
            d->state = Downloading;
            return;
        }
        LOG_WARNING("Fail to start downaloding content from url '%s', platform error!\n",
                    network::urlForLog(d->url.data()).c_str());
        d->state = Failed;
    }
    onDownloadComplete();
}

void onDownloadComplete() {
    const bool success = std::none_of(_.downloads.begin(), _.downloads.end(),
                                      [](const Download* d) { return is(*d, Failed); });
    clearDownloads();
    if (_.archivesChanged.exchange(false))
        texcache::clear();
    const double seconds = tools::getElapsedMs(_.batchStartTicks) / 1000.0;
    LOG_INFO("Download complete with avg speed '%.2f'mb/s\n",
             seconds > 0 ? static_cast<double>(_.batchBytes) / 1024.0 / 1024.0 / seconds : 0.0);
    stopApplier();
    event::send<event::Id::ContentDownloadFinished>(success ? 1 : 0);
}

// Only a format with exactly two "%f" numbers may shape the storage text.
bool isTwoNumberFormat(const char* text) {
    int numbers = 0;
    for (const char* c = text; *c; ++c) {
        if (*c != '%')
            continue;
        if (*++c == '%')
            continue;
        while (*c == '.' || (*c >= '0' && *c <= '9'))
            ++c;
        if (*c != 'f')
            return false;
        ++numbers;
    }
    return numbers == 2;
}

void startDownloadImpl();

void showNoSpaceAlert(uint64_t needed, int64_t free) {
    static constexpr const char* kFallbackText =
        "Storage space is not enough for download, need %.2f MB, while only %.2f MB is available!";
    const char* title = localization::getString("IDS_NO_STORAGE_SPACE_TITLE", "Storage space is not enough");
    const char* text = localization::getString("IDS_NO_STORAGE_SPACE_TEXT", kFallbackText);
    if (!isTwoNumberFormat(text))
        text = kFallbackText;
    char message[512];
    std::snprintf(message, sizeof(message), text, static_cast<double>(needed) / 1024.0 / 1024.0,
                  static_cast<double>(free) / 1024.0 / 1024.0);
    platform::showAlert(title, message, &startDownloadImpl);
}

void startDownloadImpl() {
    CriticalSectionLock lock(_.lock);
    uint64_t needed = 0;
    for (const Download* d : _.downloads)
        if (!is(*d, Cancelling))
            needed += d->size;
    const int64_t free = getFreeSpace();
    if (free >= 1 && needed >= static_cast<uint64_t>(free)) {
        showNoSpaceAlert(needed, free);
        return;
    }
    _.batchStartTicks = tools::getTicks();
    _.batchBytes = 0;
    if (!_.applier)
        startApplier();
    if (anyBusy()) {
        LOG_ERROR("Fail to start download, it's already in process!\n");
        return;
    }
    startNextDownload();
}

// ---- Applier

void* runApplier(void* userData) {
    auto* applier = static_cast<Applier*>(userData);
    while (!applier->stop.load()) {
        Download* d = applier->held.load();
        if (d && is(*d, Downloaded)) {
            const bool applied = applyDownloadData(*d, applier->received.load(), *applier->archivesChanged);
            d->state = applied ? Installed : Failed;
            work_in_flight::end(applier->applying.exchange(0));
        }
        task::sleep(kApplierSleepMs);
    }
    work_in_flight::end(applier->applying.exchange(0));
    // A download still held at the stop was left to this job.
    delete applier->held.exchange(nullptr);
    delete applier;
    return nullptr;
}

// Hands a download the applier has finished back to the main thread.
void applierPump(float) {
    CriticalSectionLock lock(_.lock);
    if (!_.applier)
        return;
    Download* d = _.applier->held.load();
    if (!d || is(*d, Downloaded))
        return;
    _.applier->held = nullptr;
    if (!d->abandoned) {
        finishDownload(d, _.applier->received.load(), false);
        return;
    }
    if (is(*d, Installed)) {
        if (ContentInfo* info = find(d->name.data()))
            updateInfo(*info);
        event::send<event::Id::ContentInstalled>(d->name.data());
    }
    delete d;
    onDownloadComplete();
}

void startApplier() {
    if (!vary::addHandler(applierPump, kApplierQueue))
        return;
    auto* applier = new Applier;
    applier->archivesChanged = &_.archivesChanged;
    if (!task::run(runApplier, applier, "content_async")) {
        vary::removeHandler(applierPump);
        delete applier;
        return;
    }
    _.applier = applier;
}

void stopApplier() {
    if (!_.applier)
        return;
    vary::removeHandler(applierPump);
    if (Download* held = _.applier->held.load()) {
        held->abandoned = true;
        const auto listed = std::find(_.downloads.begin(), _.downloads.end(), held);
        if (listed != _.downloads.end())
            _.downloads.erase(listed);
    }
    _.applier->stop = true;
    _.applier = nullptr;
}

} // namespace

// ---- The module's operations

bool isSafeName(const char* text) {
    if (!text || !*text || *text == '.')
        return false;
    size_t length = 0;
    for (const char* c = text; *c; ++c, ++length) {
        const bool allowed = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                             (*c >= '0' && *c <= '9') || *c == '.' || *c == '_' || *c == '-';
        if (!allowed || length >= kMaxNameLength)
            return false;
    }
    return true;
}

void init() {
    _.lock = createCriticalSection();
    _.check = GS_HANDLE_INVALID;
    _.archivesChanged = false;
    event::regHandler(event::Id::GSRequestFinished, onEvent);
    event::regHandler(event::Id::ConfigsApplied, onEvent);
    if (!file::isDirectory(kStorage, kDirectory)) {
        const bool created = file::createDirectory(kStorage, kDirectory);
        TOLMAR_SOFT_ASSERT(created && "Fail to create directory!");
    }
    _.staticContentName = "ios";
}

void shutdown() {
    event::unregHandler(event::Id::GSRequestFinished, onEvent);
    event::unregHandler(event::Id::ConfigsApplied, onEvent);
    {
        CriticalSectionLock lock(_.lock);
        stopApplier();
        for (Download* d : _.downloads)
            delete d;
        _.downloads.clear();
        for (ContentInfo* info : _.contents)
            delete info;
        _.contents.clear();
        for (ContentInfo* info : _.setAside)
            delete info;
        _.setAside.clear();
        _.check = GS_HANDLE_INVALID;
    }
    destroyCriticalSection(_.lock);
    _.lock = nullptr;
}

void setStaticContentName(const char* name) {
    CriticalSectionLock lock(_.lock);
    _.staticContentName = name ? name : "";
}

int getStorage() {
    return kStorage;
}

const char* getDirectory() {
    return kDirectory;
}

void checkForUpdates() {
    CriticalSectionLock lock(_.lock);
    clearDownloads();
    std::vector<String> names;
    for (const ContentInfo* info : _.contents)
        if (info->require || file::exists(kStorage, info->path.data())) {
            LOG_INFO("namesToCheck add from gContents: '%s'\n", info->name.data());
            names.push_back(info->name);
        }
    if (file::DirIterator* dir = file::openDir(kStorage, kDirectory, -1)) {
        bool isDirectory = false;
        while (const char* entry = file::readDir(dir, &isDirectory, nullptr)) {
            const size_t length = std::strlen(entry);
            if (isDirectory || length <= 4 || std::strcmp(entry + length - 4, ".zip") != 0)
                continue;
            const String name = String(entry).substr(0, static_cast<unsigned>(length - 4));
            if (!contains(names, name) && findOrAdd(name.data()))
                names.push_back(name);
        }
        file::closeDir(&dir);
    } else {
        LOG_ERROR("Fail to openDir: '%s'\n", kDirectory);
    }
    if (!requestDiffs(names))
        sendChecked(kNoCheck);
}

bool requestDiffs(const std::vector<String>& names) {
    CriticalSectionLock lock(_.lock);
    if (names.size() > ENGINE_CONTENT_MAX_NUM) {
        TOLMAR_SOFT_ASSERT(names.size() <= ENGINE_CONTENT_MAX_NUM && "numNames <= ENGINE_CONTENT_MAX_NUM");
        LOG_ERROR("requestDiffs failed, numNames > ENGINE_CONTENT_MAX_NUM! %d > %d",
                  static_cast<int>(names.size()), static_cast<int>(ENGINE_CONTENT_MAX_NUM));
        return false;
    }
    cancelUpdateCheck();
    clearDownloads();
    GSProtocol::KeyValues args;
    for (const String& name : names) {
        const ContentInfo* info = name.empty() ? nullptr : findOrAdd(name.data());
        if (!info) {
            LOG_WARNING("requestDiffs: Content archive with name '%s' does not exists!!!\n", name.data());
            continue;
        }
        TOLMAR_SOFT_ASSERT(!info->md5Value.empty());
        GSProtocol::addArg(args, info->name.data(), info->md5Value.data());
    }
    if (GSProtocol::isArgsEmpty(args))
        return false;
    GSProtocol::addArg(args, "static_content_name", _.staticContentName.data());
    _.check = GSProtocol::makeRequest(kCheckPath, args, GSProtocol::getDefaultQueue());
    return _.check != GS_HANDLE_INVALID;
}

void cancelUpdateCheck() {
    CriticalSectionLock lock(_.lock);
    if (_.check == GS_HANDLE_INVALID)
        return;
    const GSProtocol::RequestHandle check = _.check;
    _.check = GS_HANDLE_INVALID;
    GSProtocol::cancelRequest(check);
    sendChecked(kCheckCancelled);
}

void clearDownloads() {
    CriticalSectionLock lock(_.lock);
    std::vector<Download*> kept;
    for (Download* d : _.downloads) {
        if (is(*d, Downloading)) {
            d->state = Cancelling;
            kept.push_back(d);
        } else if (is(*d, Cancelling)) {
            kept.push_back(d);
        } else if (is(*d, Downloaded)) {
            d->abandoned = true;
        } else if (!(_.applier && _.applier->held.load() == d)) {
            delete d;
        } else {
            d->abandoned = true;
        }
    }
    _.downloads = std::move(kept);
}

bool isDownloading() {
    CriticalSectionLock lock(_.lock);
    return std::any_of(_.downloads.begin(), _.downloads.end(), [](const Download* d) { return isBusy(*d); });
}

std::vector<String> getDownloadingNames() {
    CriticalSectionLock lock(_.lock);
    std::vector<String> names;
    for (const Download* d : _.downloads)
        if (!is(*d, Cancelling))
            names.push_back(d->name);
    return names;
}

uint64_t getDownloadSize(const std::vector<String>& names) {
    CriticalSectionLock lock(_.lock);
    uint64_t size = 0;
    for (const Download* d : _.downloads)
        if (!is(*d, Cancelling) && contains(names, d->name))
            size += d->size;
    return size;
}

uint64_t getDownloadedSize(const std::vector<String>& names) {
    CriticalSectionLock lock(_.lock);
    uint64_t size = 0;
    for (const Download* d : _.downloads)
        if (contains(names, d->name))
            size += d->downloaded;
    return size;
}

void startDownload(const std::function<unsigned int(const String&)>& priority) {
    CriticalSectionLock lock(_.lock);
    if (priority)
        std::stable_sort(_.downloads.begin(), _.downloads.end(),
                         [&priority](const Download* a, const Download* b) {
                             return priority(a->name) > priority(b->name);
                         });
    startDownloadImpl();
}

int64_t getFreeSpace() {
    const uint64_t free = platform::getFreeDiskSpace(file::getStorageRoot(kStorage));
    // All bits set is the platform's "unknown".
    return free > static_cast<uint64_t>(INT64_MAX) ? -1 : static_cast<int64_t>(free);
}

bool isAvailable(const char* name) {
    if (!name || !*name)
        return false;
    CriticalSectionLock lock(_.lock);
    const ContentInfo* info = findOrAdd(name);
    return info && file::exists(kStorage, info->path.data());
}

uint64_t getSize(const char* name) {
    if (!name || !*name) {
        LOG_ERROR("Content name is invalid!\n");
        return 0;
    }
    CriticalSectionLock lock(_.lock);
    const ContentInfo* info = find(name);
    return info ? info->size : 0;
}

String getArchivePath(const char* name) {
    CriticalSectionLock lock(_.lock);
    const ContentInfo* info = name && *name ? findOrAdd(name) : nullptr;
    return info ? info->path : String();
}

bool remove(const char* name) {
    CriticalSectionLock lock(_.lock);
    ContentInfo* info = name && *name ? findOrAdd(name) : nullptr;
    if (!info)
        return false;
    if (file::isZipOpen(kStorage, info->path.data())) {
        LOG_WARNING("Content archive '%s' is in use, it is not removed!\n", info->path.data());
        return false;
    }
    if (file::exists(kStorage, info->path.data()))
        file::remove(kStorage, info->path.data());
    unregister(info);
    return true;
}

ContentInfo* find(const char* name) {
    if (!name)
        return nullptr;
    CriticalSectionLock lock(_.lock);
    for (ContentInfo* info : _.contents)
        if (info->name == name)
            return info;
    return nullptr;
}

ContentInfo* findOrAdd(const char* name) {
    CriticalSectionLock lock(_.lock);
    if (ContentInfo* info = find(name))
        return info;
    if (_.contents.size() >= ENGINE_CONTENT_MAX_NUM) {
        LOG_WARNING("Content '%s' is not registered, the registry is full!\n", name);
        return nullptr;
    }
    return addContentInfo(name, plist::Elem());
}

void setup(const plist::Element* config) {
    CriticalSectionLock lock(_.lock);
    if (anyBusy()) {
        LOG_WARNING("Fail to setup info, downloading not completed!\n");
        return;
    }
    while (!_.contents.empty())
        unregister(_.contents.back());
    const plist::Elem root(const_cast<plist::Element*>(config));
    addContentList(firstList(root, kCommonListKeys));
    event::send<event::Id::ContentSetUp>();
    addContentList(firstList(root, kPlatformListKeys));
}

void onEvent(unsigned short id, void* param) {
    CriticalSectionLock lock(_.lock);
    if (event::Id{id} == event::Id::ConfigsApplied) {
        const config::ConfigMask* mask = event::payload<event::Id::ConfigsApplied>(param);
        if (!mask || mask->test(1))
            setup(config::get(1));
        return;
    }
    if (event::Id{id} != event::Id::GSRequestFinished || _.check == GS_HANDLE_INVALID)
        return;
    const GSProtocol::Response* response = event::payload<event::Id::GSRequestFinished>(param);
    if (response && response->request == _.check)
        takeCheckResponse(*response);
}

} // namespace content
