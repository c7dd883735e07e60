#include "TolmarEngine/native/common/config.h"

#include "TolmarEngine/native/common/config_key_report.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/tools/tools.h"

#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <utility>

namespace config {

namespace detail {
std::array<std::atomic<uint64_t>, gNumConfigs> gVersions{};
thread_local constinit const Snapshot* tSnapshot = nullptr;
} // namespace detail

namespace {

constexpr const char* kCheckPath = "proto_gs_api/configs/check_updates";
constexpr const char* kEngineDir = "configs";
constexpr const char* kGameDir = "configs/game";

constexpr const char* kNames[gNumConfigs] = {"config",
                                             "content",
                                             "purchases",
                                             "abilities_stats",
                                             "activity_reward",
                                             "ad_disabled_offer",
                                             "alliance",
                                             "alliance_war",
                                             "amplifiers_summon",
                                             "auras_stats",
                                             "battle",
                                             "battle_21x21",
                                             "beginner_tournament",
                                             "beginner_tournament_bonus",
                                             "commanders_config",
                                             "commander_orders",
                                             "commanders_stats",
                                             "commanders_summon",
                                             "contract_subscriptions",
                                             "champions_tournament",
                                             "champions_tournament_bonus",
                                             "equipments_summon",
                                             "extra_builder_offer",
                                             "events_activity_event",
                                             "events_activity_event_main_prize",
                                             "events_activity_event_summon",
                                             "events_summon_event",
                                             "experiments",
                                             "game",
                                             "invited_players",
                                             "medals_summon",
                                             "modes_arena_single",
                                             "modes_arena_rating",
                                             "modes_event",
                                             "modes_faction_campaign",
                                             "modes_gains",
                                             "modes_rewards_hint",
                                             "modes_spies",
                                             "player_levels",
                                             "personal_offers",
                                             "progress_offer",
                                             "quests",
                                             "quests_battle_pass",
                                             "quests_idle",
                                             "science_journal",
                                             "shop_accelerator",
                                             "shop_arena",
                                             "shop_fabric",
                                             "shop_faction_campaign",
                                             "shop_gold",
                                             "shop_main",
                                             "shop_operations",
                                             "simplified_onboarding",
                                             "special_offers",
                                             "top_milestone_rewards",
                                             "tutorial",
                                             "units",
                                             "units_equipment",
                                             "units_equipment_stats",
                                             "units_faction_emblems",
                                             "units_formations",
                                             "units_formations_artillery",
                                             "units_medals",
                                             "units_medals_stats",
                                             "units_researches",
                                             "units_stats",
                                             "units_summon",
                                             "video",
                                             "vip",
                                             "war_base_buildings",
                                             "war_base_buildings_limits"};

// The large statistics tables.
constexpr unsigned kAllocatorBacked[] = {3, 8, 9, 15, 16, 35, 56, 57, 58, 62, 63, 64, 65};
constexpr unsigned kNumEngineConfigs = 3;

void copyText(char (&out)[256], const char* text) {
    std::strncpy(out, text, sizeof(out) - 1);
    out[sizeof(out) - 1] = '\0';
}

std::array<ConfigInfo, gNumConfigs> makeInfos() {
    std::array<ConfigInfo, gNumConfigs> infos{};
    for (unsigned i = 0; i < gNumConfigs; ++i) {
        ConfigInfo& info = infos[i];
        const bool engine = i < kNumEngineConfigs;
        copyText(info.name, kNames[i]);
        copyText(info.dir, engine ? kEngineDir : kGameDir);
        info.isEngineConfig = engine;
        info.cacheOnUpdate = true;
        info.allocatorBacked = false;
    }
    for (unsigned i : kAllocatorBacked)
        infos[i].allocatorBacked = true;
    return infos;
}

const std::array<ConfigInfo, gNumConfigs> gInfos = makeInfos();

struct State {
    CriticalSection lock = nullptr;
    bool initialised = false;
    ConfigSlot* slots = nullptr;
    GSProtocol::RequestHandle check;
};

State _;
Limits gLimits;

// Every change of a current tree takes the next number, so a number is never
// given twice, across init and shutdown and snapshots alike.
std::atomic<uint64_t> gChanges{0};
using detail::gVersions;

uint64_t nextVersion() {
    return gChanges.fetch_add(1, std::memory_order_relaxed) + 1;
}

void treeChanged(unsigned index) {
    gVersions[index].store(nextVersion(), std::memory_order_release);
}

void allTreesChanged() {
    for (unsigned i = 0; i < gNumConfigs; ++i)
        treeChanged(i);
}

// The module's count while it runs, so every index fails the check before init.
bool checkIndex(unsigned index) {
    const unsigned gNumConfigs = _.initialised ? config::gNumConfigs : 0;
    return TOLMAR_SOFT_ASSERT(index < gNumConfigs);
}

plist::Element* parse(const ConfigInfo& info, const void* bytes, unsigned size) {
    return plist::loadFromMemory(bytes, size, nullptr, info.allocatorBacked);
}

SharedTree share(plist::Element* tree) {
    return tree ? SharedTree(tree, [](plist::Element* root) { plist::destroyElement(root); }) : SharedTree();
}

void replacePending(ConfigSlot& slot, plist::Element* tree) {
    plist::destroyElement(slot.pending);
    slot.pending = tree;
}

struct FileBytes {
    void* block = nullptr;
    unsigned size = 0;

    FileBytes(file::StorageType storage, const char* path) {
        block = file::loadFile(storage, path, &size);
        if (block && size == 0) {
            tolmar_free(block);
            block = nullptr;
        }
    }
    ~FileBytes() { tolmar_free(block); }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    explicit operator bool() const { return block != nullptr; }
};

// Takes the bytes into the pending slot unless the slot already came from
// them; false when they do not parse. The hash names the bytes even then, so
// the server hears what arrived and the same bytes are not parsed again.
bool adopt(ConfigSlot& slot, const FileBytes& bytes) {
    String hash;
    tools::md5Hex(bytes.block, bytes.size, hash);
    if (hash == slot.hash)
        return true;
    plist::Element* tree = parse(*slot.info, bytes.block, bytes.size);
    replacePending(slot, tree);
    slot.hash = hash;
    slot.dirty = false;
    return tree != nullptr;
}

void defaultPath(const ConfigInfo& info, String& out) {
    out.clear();
    if (info.dir[0])
        out.appendFormat("%s/", info.dir);
    out.appendFormat("%s.plist", info.name);
}

void loadOne(ConfigSlot& slot) {
    const ConfigInfo& info = *slot.info;
    String path;
    getCachePath(info.name, path);
    if (FileBytes cached{file::stCache, path.data()}) {
        if (adopt(slot, cached))
            return;
        // A write cut short must not leave the config empty while the bundle has one.
        LOG_WARNING("Cached config '%s' does not parse, the default is used\n", info.name);
    }
    defaultPath(info, path);
    FileBytes bundled{file::stData, path.data()};
    if (!bundled) {
        LOG_WARNING("Fail to load config '%s' from cache!\n", info.name);
        return;
    }
    if (!adopt(slot, bundled))
        LOG_WARNING("Default config '%s' does not parse\n", info.name);
}

void sendChecked(int result) {
    event::send<event::Id::ConfigsChecked>(&result);
}

// The result ConfigsChecked carries.
int takeCheckResponse(const GSProtocol::Response& response) {
    _.check = GS_HANDLE_INVALID;
    if (response.element)
        applyUpdateResponseInfo(response.element);
    else
        LOG_ERROR("Config update request was failed with error code '%d' and msg is '%s'\n",
                  response.errorCode, response.errorMessage);
    // A failure without a code of its own must not read as "done".
    const bool failed = response.result != GSProtocol::RESULT_SUCCESS && response.errorCode == 0;
    return failed ? -1 : response.errorCode;
}

} // namespace

ConfigMask ConfigMask::all() {
    ConfigMask mask;
    mask.bits[0] = ~uint64_t{0};
    mask.bits[1] = (uint64_t{1} << (100 - 64)) - 1;
    return mask;
}

bool ConfigMask::test(unsigned index) const {
    return index < 100 && (bits[index / 64] >> (index % 64) & 1) != 0;
}

void ConfigMask::set(unsigned index) {
    if (index < 100)
        bits[index / 64] |= uint64_t{1} << (index % 64);
}

const Limits& limits() {
    return gLimits;
}

void setLimits(const Limits& limits) {
    gLimits = limits;
}

void init() {
    _.lock = createCriticalSection();
    {
        CriticalSectionLock lock(_.lock);
        _.slots = new ConfigSlot[gNumConfigs];
        for (unsigned i = 0; i < gNumConfigs; ++i)
            _.slots[i].info = &gInfos[i];
        _.check = GS_HANDLE_INVALID;
        _.initialised = true;
        allTreesChanged();
    }
    event::regHandler(event::Id::AppActivated, onEvent);
    event::regHandler(event::Id::GSRequestFinished, onEvent);
    loadFromCache(ConfigMask::all());
    processDownloaded(ConfigMask::all());
}

void shutdown() {
    event::unregHandler(event::Id::AppActivated, onEvent);
    event::unregHandler(event::Id::GSRequestFinished, onEvent);
    {
        CriticalSectionLock lock(_.lock);
        if (_.slots) {
            for (unsigned i = 0; i < gNumConfigs; ++i) {
                key_report::untrack(&_.slots[i]);
                plist::destroyElement(_.slots[i].pending);
            }
            delete[] _.slots;
            _.slots = nullptr;
        }
        _.initialised = false;
        _.check = GS_HANDLE_INVALID;
        allTreesChanged();
    }
    destroyCriticalSection(_.lock);
    _.lock = nullptr;
}

using detail::tSnapshot;

plist::Element* get(unsigned index) {
    if (tSnapshot)
        return TOLMAR_SOFT_ASSERT(index < gNumConfigs) ? tSnapshot->get(index) : nullptr;
    CriticalSectionLock lock(_.lock);
    return checkIndex(index) ? _.slots[index].current.get() : nullptr;
}

Snapshot::Snapshot() : mVersion(nextVersion()) {
    CriticalSectionLock lock(_.lock);
    if (!_.initialised)
        return;
    for (unsigned index = 0; index < gNumConfigs; ++index) {
        mTrees[index] = _.slots[index].current;
        key_report::track(this, index, mTrees[index].get());
    }
}

Snapshot::~Snapshot() {
    key_report::untrack(this);
}

plist::Element* Snapshot::get(unsigned index) const {
    return index < gNumConfigs ? mTrees[index].get() : nullptr;
}

Snapshot::Scope::Scope(const Snapshot& snapshot) : mPrevious(std::exchange(tSnapshot, &snapshot)) {}

Snapshot::Scope::~Scope() {
    tSnapshot = mPrevious;
}

void reportMissingKeys(bool on) {
    CriticalSectionLock lock(_.lock);
    key_report::setEnabled(on);
    for (unsigned i = 0; on && _.initialised && i < gNumConfigs; ++i)
        key_report::track(&_.slots[i], i, _.slots[i].current.get());
}

int getNum() {
    CriticalSectionLock lock(_.lock);
    return _.initialised ? static_cast<int>(gNumConfigs) : 0;
}

int getIndex(const char* name) {
    if (!name)
        return -1;
    for (unsigned i = 0; i < gNumConfigs; ++i)
        if (std::strcmp(gInfos[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

const char* getName(unsigned index) {
    return index < gNumConfigs ? gInfos[index].name : nullptr;
}

const String* getHash(unsigned index) {
    CriticalSectionLock lock(_.lock);
    return _.initialised && index < gNumConfigs ? &_.slots[index].hash : nullptr;
}

const ConfigInfo* getInfo(unsigned index) {
    CriticalSectionLock lock(_.lock);
    return checkIndex(index) ? &gInfos[index] : nullptr;
}

bool isEngineConfig(unsigned index) {
    const ConfigInfo* info = getInfo(index);
    return info && info->isEngineConfig;
}

bool isAllocatorBacked(int index) {
    const ConfigInfo* info = getInfo(static_cast<unsigned>(index));
    return info && info->allocatorBacked;
}

bool set(unsigned index, plist::Element* root, const String* hash) {
    CriticalSectionLock lock(_.lock);
    if (!checkIndex(index)) {
        plist::destroyElement(root);
        return false;
    }
    ConfigSlot& slot = _.slots[index];
    replacePending(slot, nullptr);
    slot.current = share(root);
    treeChanged(index);
    key_report::track(&slot, index, root);
    slot.hash = hash ? *hash : String();
    slot.dirty = false;
    if (slot.hash.empty() && root) {
        unsigned size = 0;
        void* bytes = plist::saveToMemory(root, true, &size);
        if (bytes)
            tools::md5Hex(bytes, size, slot.hash);
        tolmar_free(bytes);
    }
    if (slot.info->cacheOnUpdate)
        saveDataToCache(slot);
    return true;
}

void loadFromCache(ConfigMask mask) {
    CriticalSectionLock lock(_.lock);
    if (!_.initialised)
        return;
    for (unsigned i = 0; i < gNumConfigs; ++i)
        if (mask.test(i))
            loadOne(_.slots[i]);
}

// Events go out after the config lock is released: delivery holds the event
// lock and the handlers here take the config lock, so that is the one order.
void processDownloaded(ConfigMask mask) {
    ConfigMask installed;
    {
        CriticalSectionLock lock(_.lock);
        for (unsigned i = 0; _.initialised && i < gNumConfigs; ++i) {
            ConfigSlot& slot = _.slots[i];
            if (!mask.test(i) || !slot.pending)
                continue;
            if (slot.current)
                LOG_INFO("Config with name '%s' has been updated\n", slot.info->name);
            slot.current = share(std::exchange(slot.pending, nullptr));
            treeChanged(i);
            key_report::track(&slot, i, slot.current.get());
            if (slot.dirty)
                saveDataToCache(slot);
            installed.set(i);
        }
    }
    event::send<event::Id::ConfigsApplied>(&installed);
}

void checkForUpdates(ConfigMask mask) {
    int result = 0;
    {
        CriticalSectionLock lock(_.lock);
        if (_.check != GS_HANDLE_INVALID) {
            LOG_WARNING("Fail to start update request, because it's already started!\n");
            return;
        }
        GSProtocol::KeyValues args;
        for (unsigned i = 0; _.initialised && i < gNumConfigs; ++i)
            if (mask.test(i) && gInfos[i].isEngineConfig)
                GSProtocol::addArg(args, gInfos[i].name, _.slots[i].hash.data());
        if (!GSProtocol::isArgsEmpty(args)) {
            _.check = GSProtocol::makeRequest(kCheckPath, args, GSProtocol::getDefaultQueue());
            if (_.check != GS_HANDLE_INVALID)
                return;
            result = -1;
        }
    }
    sendChecked(result);
}

void saveDataToCache(ConfigSlot& slot) {
    CriticalSectionLock lock(_.lock);
    // Without a Cache root the path would name a file at the file system's root.
    if (slot.current && !*file::getStorageRoot(file::stCache)) {
        LOG_WARNING("Config with name '%s' was not cached: no cache storage.\n", slot.info->name);
    } else if (slot.current) {
        String path;
        getCachePath(slot.info->name, path);
        if (tools::savePlistToFile(path.data(), file::stCache, slot.current.get(), true))
            LOG_INFO("Config with name '%s' was successfully cached.\n", slot.info->name);
    }
    slot.dirty = false;
}

void getCachePath(const char* name, String& out) {
    out.format("%s.plist", name);
}

void onEvent(unsigned short id, void* param) {
    if (event::Id{id} == event::Id::AppActivated) {
        if (app::isInitialLoadingComplete())
            checkForUpdates(ConfigMask::all());
        return;
    }
    if (event::Id{id} != event::Id::GSRequestFinished)
        return;
    const GSProtocol::Response* response = event::payload<event::Id::GSRequestFinished>(param);
    std::optional<int> result;
    {
        CriticalSectionLock lock(_.lock);
        if (response && _.check != GS_HANDLE_INVALID && response->request == _.check)
            result = takeCheckResponse(*response);
    }
    if (result)
        sendChecked(*result);
}

void applyUpdateResponseInfo(const plist::Element* root) {
    CriticalSectionLock lock(_.lock);
    if (!_.initialised)
        return;
    const plist::Elem answer(const_cast<plist::Element*>(root));
    for (unsigned i = 0; i < gNumConfigs; ++i) {
        ConfigSlot& slot = _.slots[i];
        const plist::Elem entry = answer.getElem(slot.info->name);
        if (!entry.isValid())
            continue;
        unsigned size = 0;
        const uint8_t* bytes = entry.getData(&size);
        plist::Element* tree = bytes && size ? parse(*slot.info, bytes, size) : nullptr;
        replacePending(slot, tree);
        if (tree) {
            tools::md5Hex(bytes, size, slot.hash);
            slot.dirty = slot.info->cacheOnUpdate;
        }
        LOG_INFO("New config has been downloaded and ready for replace (name is '%s', size is %d)\n",
                 slot.info->name, static_cast<int>(size));
    }
}

} // namespace config
