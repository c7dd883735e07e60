#include "sources/Tools/Packs/PacksManager.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/game_event_ids.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

constexpr const char* kPackFolders[] = {
    "packs/features",
    "packs/battle_units",
    "packs/battle_effects",
    "packs/campaign_regions",
    "packs/trench",
    "packs/base_defense",
    "packs/vyx",
    "packs/battle_fields",
    "packs/iri",
};

PacksManager* gPacksManager = nullptr;
int gNextNotificationId = 1;

bool names(const std::vector<String>& list, const String& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// One level of a pack folder, sorted so a zip and a directory of one name
// are always met in the same order.
std::vector<String> listPackFolder(const char* folder) {
    std::vector<String> entries;
    file::DirIterator* iterator = file::openDir(file::stData, folder, 0);
    bool isDirectory = false;
    while (const char* entry = file::readDir(iterator, &isDirectory, nullptr))
        if (isDirectory || std::string_view(entry).ends_with(".zip"))
            entries.push_back(String("%s/%s", folder, entry));
    file::closeDir(&iterator);
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

// ---- Notification handles

PacksManager::NotificationHandle&
PacksManager::NotificationHandle::operator=(NotificationHandle&& other) noexcept {
    if (this != &other) {
        reset();
        mId = other.mId;
        other.mId = 0;
    }
    return *this;
}

PacksManager::NotificationHandle& PacksManager::NotificationHandle::operator=(int id) {
    reset();
    mId = id;
    return *this;
}

void PacksManager::NotificationHandle::reset() {
    if (mId != 0)
        if (PacksManager* manager = PacksManager::find())
            manager->removeNotification(mId);
    mId = 0;
}

// ---- Singleton

void PacksManager::init() {
    if (!TOLMAR_SOFT_ASSERT(gPacksManager == nullptr))
        return;
    gPacksManager = new PacksManager;
}

void PacksManager::shutdown() {
    delete gPacksManager;
    gPacksManager = nullptr;
}

PacksManager* PacksManager::get() {
    TOLMAR_SOFT_ASSERT(gPacksManager);
    return gPacksManager;
}

PacksManager* PacksManager::find() {
    return gPacksManager;
}

PacksManager::PacksManager() {
    for (const char* folder : kPackFolders)
        if (file::isDirectory(file::stData, folder))
            for (const String& path : listPackFolder(folder))
                addPack(path, file::stData);
    mEvents.regEvent<event::Id::ResourceLoadingFinished>([this](int) { _failBrokenLoads(); });
    vary::add(this, kPacksQueue);
}

PacksManager::~PacksManager() {
    // Waiters are not told of the unloads of shutdown: their owners may be gone.
    mNotifications.clear();
    // What the users let go of goes as at any frame, so only what is still
    // wanted counts as forgotten.
    for (Entry& entry : mPacks)
        if (entry.refCount == 0 && entry.applied)
            entry.pack->unwant();
    resource_loader::processAll();
    _unloadForgottenPacks();
    for (Entry& entry : mPacks)
        delete entry.pack;
    mPacks.clear();
}

void PacksManager::_unloadForgottenPacks() {
    // Two rounds: a pack still loading finishes in the first and unloads in the second.
    for (int round = 0; round < 2; ++round) {
        unsigned forgotten = 0;
        for (size_t i = 0; i < mPacks.size(); ++i) {
            Pack* pack = mPacks[i].pack;
            // A pack whose assets others loaded (an atlas the materials
            // brought in) is theirs to release, when their module stops.
            if (pack->getState() == Pack::Unloaded || !mPacks[i].applied)
                continue;
            LOG_WARNING("Do you forgot to unload pack '%s' before system shutdown?\n",
                        pack->getName().data());
            pack->unwant();
            ++forgotten;
        }
        if (forgotten == 0)
            return;
        LOG_WARNING("Try to unload %u forgotten packs...\n", forgotten);
        resource_loader::processAll();
    }
}

// ---- Packs

bool PacksManager::addPack(const String& path, int storage) {
    String name;
    tools::splitPath(path.data(), nullptr, &name, nullptr, false);
    if (hasPack(name)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Duplicated pack found!", "%s", name.data());
        return false;
    }
    auto opened = std::make_unique<Pack>(name, storage, path.data(), this);
    if (!opened->isReadable()) {
        // A downloaded archive cut short or garbled goes, so the content
        // check finds it absent and downloads it again.
        const bool removable =
            storage != file::stData && file::remove(file::StorageType(storage), path.data());
        // The file layer has reported why it does not open.
        LOG_WARNING("Pack '%s': the archive '%s' cannot be opened%s\n", name.data(), path.data(),
                    removable ? "; it is removed to be downloaded again" : "");
        return false;
    }
    Pack* pack = opened.release();
    mPacks.push_back({pack, 0});
    event::send<game_event::Id::PackAdded>(pack);
    return true;
}

const PacksManager::Entry* PacksManager::_findEntry(const String& name) const {
    for (const Entry& entry : mPacks)
        if (entry.pack->getName() == name)
            return &entry;
    return nullptr;
}

PacksManager::Entry* PacksManager::_getEntry(const String& name) {
    Entry* entry = const_cast<Entry*>(_findEntry(name));
    if (!entry)
        LOG_WARNING("Fail to get pack with name '%s', its not found!\n", name.data());
    return entry;
}

Pack* PacksManager::getPack(const String& name) {
    Entry* entry = _getEntry(name);
    return entry ? entry->pack : nullptr;
}

bool PacksManager::hasPack(const String& name) const {
    return _findEntry(name) != nullptr;
}

int PacksManager::getRefCount(const String& name) const {
    const Entry* entry = _findEntry(name);
    return entry ? entry->refCount : 0;
}

void PacksManager::wantPacks(const std::vector<String>& names) {
    for (const String& name : names)
        if (Entry* entry = _getEntry(name))
            ++entry->refCount;
}

void PacksManager::unwantPacks(const std::vector<String>& names) {
    for (const String& name : names) {
        Entry* entry = _getEntry(name);
        if (!entry)
            continue;
        if (entry->refCount == 0) {
            LOG_ERROR("Attempt to unwant pack with zero ref count! Pack name is '%s'.\n", name.data());
            continue;
        }
        --entry->refCount;
    }
}

bool PacksManager::findAsset(const String& name, String& dir, resource_loader::ResourceType type) const {
    for (const Entry& entry : mPacks)
        if (entry.pack->getAssetDir(name, dir, type))
            return true;
    return false;
}

void PacksManager::forEachPack(const std::function<void(Pack*)>& f) const {
    if (!f)
        return;
    for (size_t i = 0; i < mPacks.size(); ++i)
        f(mPacks[i].pack);
}

// ---- Applying states

void PacksManager::requestApply() {
    mApplyRequested = true;
}

void PacksManager::_applyPackStates(bool keepUnwanted) {
    mApplying = true;
    // By index: a listener told of a change may add packs.
    for (size_t i = 0; i < mPacks.size(); ++i) {
        if (mPacks[i].refCount > 0) {
            mPacks[i].applied = true;
            mPacks[i].pack->want();
        } else if (!keepUnwanted && mPacks[i].applied) {
            mPacks[i].pack->unwant();
        }
    }
    mApplying = false;
}

void PacksManager::applyPackStates(bool keepUnwanted) {
    _applyPackStates(keepUnwanted);
    resource_loader::processAll();
    _failBrokenLoads();
}

bool PacksManager::update(float) {
    if (mApplyRequested) {
        mApplyRequested = false;
        _applyPackStates(false);
        if (!resource_loader::isAsyncLoading())
            resource_loader::processResourcesAsync();
    }
    if (mLoaderNeeded && !resource_loader::isAsyncLoading()) {
        mLoaderNeeded = false;
        resource_loader::processResourcesAsync();
    }
    return true;
}

bool PacksManager::isPacksLoaded(const std::vector<String>& names) {
    for (const String& name : names) {
        const Entry* entry = _getEntry(name);
        if (!entry || entry->pack->getState() != Pack::Loaded || entry->refCount <= 0)
            return false;
    }
    return true;
}

// ---- Notifications

int PacksManager::addNotification(const std::vector<String>& names, const NotifyCallback& callback) {
    if (names.empty() || !callback) {
        TOLMAR_SOFT_ASSERT(!"Invalid pack notify params!");
        return 0;
    }
    const int id = gNextNotificationId++;
    mNotifications.push_back({id, callback, names});
    return id;
}

void PacksManager::removeNotification(int id) {
    if (id == 0)
        return;
    std::erase_if(mNotifications, [id](const Notification& n) { return n.id == id; });
}

void PacksManager::onPackStateChanged(Pack* pack) {
    if (pack->getState() == Pack::Unloaded)
        for (Entry& entry : mPacks)
            if (entry.pack == pack)
                entry.applied = false;
    // The loader's run that ended the last transition has gone by the time
    // the pack follows its wish; nobody else would start one.
    const bool inTransition = pack->getState() == Pack::Loading || pack->getState() == Pack::Unloading;
    if (inTransition && !mApplying)
        mLoaderNeeded = true;
    // Due notifications leave the list before any callback runs: a callback
    // may add or remove notifications.
    std::vector<NotifyCallback> due;
    for (auto it = mNotifications.begin(); it != mNotifications.end();) {
        if (names(it->names, pack->getName()) && isPacksLoaded(it->names)) {
            due.push_back(std::move(it->callback));
            it = mNotifications.erase(it);
        } else {
            ++it;
        }
    }
    for (const NotifyCallback& callback : due)
        callback(true);
}

void PacksManager::_failBrokenLoads() {
    std::vector<String> broken;
    for (const Entry& entry : mPacks)
        if (entry.pack->hasSettledWithFailure())
            broken.push_back(entry.pack->getName());
    if (broken.empty())
        return;
    std::vector<NotifyCallback> due;
    for (auto it = mNotifications.begin(); it != mNotifications.end();) {
        const bool waitsOnBroken = std::any_of(broken.begin(), broken.end(),
                                               [&](const String& name) { return names(it->names, name); });
        if (waitsOnBroken) {
            due.push_back(std::move(it->callback));
            it = mNotifications.erase(it);
        } else {
            ++it;
        }
    }
    for (const NotifyCallback& callback : due)
        callback(false);
}
