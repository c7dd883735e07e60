#include "sources/Profile/PlayerProfile.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/PlayerInfo/own_profile.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/range_report.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/commanders.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/gdpr/gdpr_api.h"

#include <algorithm>
#include <array>
#include <limits>

namespace player_profile {
namespace {

using gameAPI::ResourceInfo;
namespace resource = gameAPI::resource;

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
// Remote configs: "game" (its "resources_limit") and "modes_arena_single".
constexpr unsigned kGameConfig = 28;
constexpr unsigned kSingleArenaConfig = 31;
constexpr size_t kNumUnitNames = 78;
constexpr size_t kNumCommanderNames = 40;

bool checkReady(const PlayerProfile* profile) {
    return profile || TOLMAR_SOFT_ASSERT(!"PlayerProfile is not ready!");
}

// A uid in UID_MIN..UID_MAX; otherwise its range report.
bool checkUid(uint32_t uid) {
    if (uid < PlayerProfile::UID_MIN)
        return VANTOR_REPORT_LESS("uid", "UID_MIN", static_cast<int>(uid));
    if (uid > PlayerProfile::UID_MAX)
        return VANTOR_REPORT_GREATER("uid", "UID_MAX", static_cast<int>(uid));
    return true;
}

uint64_t configAmount(const plist::Elem& element) {
    const int64_t value = element.getInt64(0);
    return value > 0 ? static_cast<uint64_t>(value) : 0;
}

PlayerProfile* createProfile() {
    return new PlayerProfile();
}

void destroyProfile(PlayerProfile* profile) {
    delete profile;
}

bool loadProfile(PlayerProfile& profile, const proto_vantor::OwnerEnterResponse& response) {
    return profile.load(response);
}

int currentGameplayType() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? profile->getGameplayType() : 0;
}

// What a copy of the player's own profile reads.
bool ownProfileFacts(gameAPI::own_profile::Facts& facts) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile)
        return false;
    PlayerAccount& account = profile->getAccount();
    facts.accountId = account.getAccountId();
    facts.displayName = String(account.getDisplayName());
    facts.server = account.getServer();
    facts.avatar = static_cast<uint32_t>(std::max(0, account.getAvatarNum()));
    facts.level = profile->getPlayerLevel().getLevel();
    facts.power = profile->getPower();
    facts.units = &PlayerProfile::getUnitsInventory();
    facts.commanders = PlayerProfile::getCommandersInventory();
    facts.resources = &PlayerProfile::getResources();
    return true;
}

uint32_t countryByName(const char* name) {
    return static_cast<uint32_t>(gameAPI::countryFromString(name));
}

// Saturates instead of wrapping.
uint64_t saturatingSum(uint64_t a, uint64_t b) {
    return b > kUnlimited - a ? kUnlimited : a + b;
}

} // namespace
} // namespace player_profile

using namespace player_profile;

PlayerProfile::PlayerProfile()
    : mCommandersInventory(std::make_shared<gameAPI::CommandersInventory>()),
      mParameterResearches(std::make_shared<gameAPI::ParameterResearches>()), mLevel(*this) {}

PlayerProfile::~PlayerProfile() {
    if (gameAPI::ParameterResearches::getCurrentShared() == mParameterResearches)
        gameAPI::ParameterResearches::setCurrent(nullptr);
}

void PlayerProfile::installInContext() {
    gameAPI::context::setProfileHooks({&createProfile, &destroyProfile, &player_profile::loadProfile});
    gameAPI::player_gameplay::setSource(&player_profile::currentGameplayType);
    gameAPI::own_profile::setSource(&player_profile::ownProfileFacts);
    campaign::api::CampaignFacts::setCountryByName(&player_profile::countryByName);
}

PlayerProfile* PlayerProfile::getInstance() {
    return gameAPI::context::getPlayerProfile();
}

PlayerProfile& PlayerProfile::get() {
    PlayerProfile* profile = getInstance();
    if (checkReady(profile))
        return *profile;
    static PlayerProfile* fallback = new PlayerProfile();
    return *fallback;
}

const gameAPI::Resources& PlayerProfile::getResources() {
    PlayerProfile* profile = getInstance();
    if (checkReady(profile))
        return profile->mResources;
    static const gameAPI::Resources* empty = new gameAPI::Resources();
    return *empty;
}

gameAPI::UnitsInventory& PlayerProfile::getUnitsInventory() {
    PlayerProfile* profile = getInstance();
    if (checkReady(profile))
        return profile->mUnitsInventory;
    static gameAPI::UnitsInventory* empty = new gameAPI::UnitsInventory();
    return *empty;
}

std::shared_ptr<gameAPI::CommandersInventory> PlayerProfile::getCommandersInventory() {
    PlayerProfile* profile = getInstance();
    return checkReady(profile) ? profile->mCommandersInventory : nullptr;
}

gameAPI::Inventory& PlayerProfile::getInventory() {
    PlayerProfile* profile = getInstance();
    if (checkReady(profile))
        return profile->mInventory;
    static gameAPI::Inventory* empty = new gameAPI::Inventory();
    return *empty;
}

gameAPI::ParameterResearches& PlayerProfile::getParameterResearches() {
    PlayerProfile* profile = getInstance();
    if (checkReady(profile))
        return *profile->mParameterResearches;
    static gameAPI::ParameterResearches* empty = new gameAPI::ParameterResearches();
    return *empty;
}

std::shared_ptr<gameAPI::Unit> PlayerProfile::getUnit(uint32_t uid, bool required) {
    PlayerProfile* profile = getInstance();
    if (!checkUid(uid) || !checkReady(profile))
        return nullptr;
    std::shared_ptr<gameAPI::Unit> u = profile->mUnitsInventory.getUnit(uid);
    if (required)
        TOLMAR_SOFT_ASSERT(u && "Unit by uid not found!");
    return u;
}

std::shared_ptr<gameAPI::Equip> PlayerProfile::getEquip(uint32_t uid) {
    PlayerProfile* profile = getInstance();
    if (!checkUid(uid) || !checkReady(profile))
        return nullptr;
    std::shared_ptr<gameAPI::Equip> e = profile->mInventory.getEquip(uid);
    TOLMAR_SOFT_ASSERT(e && "Equip by uid not found!");
    return e;
}

std::shared_ptr<gameAPI::Medal> PlayerProfile::getMedal(uint32_t uid) {
    PlayerProfile* profile = getInstance();
    if (!checkUid(uid) || !checkReady(profile))
        return nullptr;
    std::shared_ptr<gameAPI::Medal> m = profile->mInventory.getMedal(uid);
    TOLMAR_SOFT_ASSERT(m && "Medal with uid not found!");
    return m;
}

std::shared_ptr<gameAPI::Commander> PlayerProfile::getCommander(uint32_t uid, bool required) {
    PlayerProfile* profile = getInstance();
    if (!checkUid(uid) || !checkReady(profile))
        return nullptr;
    std::shared_ptr<gameAPI::Commander> c = profile->mCommandersInventory->getCommander(uid);
    if (required)
        TOLMAR_SOFT_ASSERT(c && "Commander by uid not found!");
    return c;
}

uint64_t PlayerProfile::getResourceLimit(gameAPI::resource::Type type) {
    if (type == resource::Type::SingleArenaLeaguePoint) {
        const plist::Elem leagues = plist::Elem(config::get(kSingleArenaConfig)).getElem("leagues");
        const unsigned count = leagues.getNumElems();
        return count > 0 ? configAmount(leagues.getElemAt(count - 1).getElem("points")) : kUnlimited;
    }
    // The config limits only the kinds it names; the base limits the rest.
    const config::OptionalKeys optional;
    const plist::Elem configured = plist::Elem(config::get(kGameConfig))
                                       .getElem("resources_limit")
                                       .getElem(resource::typeToString(type));
    if (configured.isValid())
        return configAmount(configured);
    // A kind the base does not limit has the unlimited mark.
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    const uint64_t capacity = base ? base->getStorageCapacity(static_cast<int>(type)) : kUnlimited;
    return capacity != 0 ? capacity : kUnlimited;
}

void PlayerProfile::addResourceWithLimit(const gameAPI::ResourceInfo& info) {
    if (!VANTOR_CHECK_ENUM(gameAPI::resource::Type, info.type, resource::Type::Num))
        return;
    const uint64_t limit = getResourceLimit(info.type);
    const uint64_t current = mResources.getAmount(info.type);
    if (current > limit)
        return;
    const ResourceInfo added{info.type, info.amount > limit - current ? limit - current : info.amount};
    mResources.addResource(added);
    game_analytics::onVirtualCurrencyEarned(resource::typeToString(added.type), added.amount);
    event::send<game_event::Id::ResourceAdded>(&added);
    event::send<game_event::Id::ResourceChanged>(static_cast<int>(added.type));
}

void PlayerProfile::addResourcesWithLimit(const gameAPI::Resources& list) {
    for (const ResourceInfo& info : list.entries())
        addResourceWithLimit(info);
}

void PlayerProfile::spendResource(const gameAPI::ResourceInfo& info, const char* reason) {
    mResources.subtractResource(info);
    event::send<game_event::Id::ResourceChanged>(static_cast<int>(info.type));
    const SpendInfo spent{static_cast<int>(info.type), info.amount, reason ? reason : ""};
    game_analytics::onVirtualCurrencySpent(resource::typeToString(info.type), info.amount, spent.reason);
    event::send<game_event::Id::ResourcesSpent>(&spent.type);
}

void PlayerProfile::spendResources(const gameAPI::Resources& list, const char* reason) {
    for (const ResourceInfo& info : list.entries())
        spendResource(info, reason);
}

void PlayerProfile::setResourceAmount(const gameAPI::ResourceInfo& wanted) {
    const uint64_t held = mResources.getAmount(wanted.type);
    if (held > wanted.amount)
        spendResource({wanted.type, held - wanted.amount}, "");
    else if (held < wanted.amount)
        addResourceWithLimit({wanted.type, wanted.amount - held});
}

uint64_t PlayerProfile::updatePower() {
    std::array<uint32_t, kNumUnitNames> unitPowers{};
    for (const gameAPI::UnitsInventory::UnitPtr& unit : mUnitsInventory.getUnits()) {
        const size_t unitIndex = static_cast<size_t>(unit->getName());
        if (unitIndex > unitPowers.size() - 1) {
            VANTOR_REPORT_GREATER("unitIndex", "ARR_SZ(powers) - 1", static_cast<int>(unitIndex));
            continue;
        }
        unitPowers[unitIndex] = std::max(unitPowers[unitIndex], unit->getPower(0, gameAPI::Unit::Tier::Num));
    }
    std::array<uint32_t, kNumCommanderNames> commanderPowers{};
    for (const gameAPI::CommandersInventory::CommanderPtr& commander :
         mCommandersInventory->getCommanders()) {
        const size_t commanderIndex = static_cast<size_t>(commander->getName());
        if (commanderIndex > commanderPowers.size() - 1) {
            VANTOR_REPORT_GREATER("commanderIndex", "ARR_SZ(powers) - 1", static_cast<int>(commanderIndex));
            continue;
        }
        commanderPowers[commanderIndex] =
            std::max(commanderPowers[commanderIndex],
                     commander->getPower(0, static_cast<gameAPI::Commander::Tier>(115)));
    }
    uint64_t power = 0;
    for (uint32_t max : unitPowers)
        power += max;
    for (uint32_t max : commanderPowers)
        power += max;
    mPower = power;
    return mPower;
}

uint64_t PlayerProfile::getFormationPower() const {
    uint64_t power = 0;
    for (uint32_t uid : mUnitsInventory.getFormationUids(gameAPI::UnitsInventory::kMainFormationKey)) {
        if (const auto unit = getUnit(uid, true))
            power = saturatingSum(power, unit->getPower(0, gameAPI::Unit::Tier::Num));
    }
    for (const auto& commander :
         mCommandersInventory->getGroup(gameAPI::CommandersInventory::kFormationGroup))
        power = saturatingSum(power, commander->getPower(0, static_cast<gameAPI::Commander::Tier>(115)));
    return power;
}

void PlayerProfile::_loadProfileMessage(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::PlayerProfile& profile = response.profile();
    mAccount.load(profile.player_info());
    mSettings.load(profile.player_info().settings());
    mLevel.load(profile.player_level());
    mResources.clear();
    for (const proto_vantor::Resource& entry : profile.resources()) {
        if (entry.amount() != 0)
            mResources.addResource({resource::typeFromProto(entry.resource_type()), entry.amount()});
    }
    // The server sends the experience with the level, never as a resource.
    TOLMAR_SOFT_ASSERT(mResources[gameAPI::resource::Type::PlayerExp] == 0);
    if (profile.player_level().exp() != 0)
        mResources.addResource({resource::Type::PlayerExp, profile.player_level().exp()});
    if (profile.vip_level().points() != 0)
        mResources.addResource({resource::Type::VipPoints, profile.vip_level().points()});
    gameAPI::Unit::initSystem(profile.units().base_uid());
    gameAPI::Equip::initSystem(profile.inventory().equipments().base_uid());
    gameAPI::Medal::initSystem(profile.inventory().medals().base_uid());
    gameAPI::Commander::initSystem(profile.commanders().base_uid());
    mCommandersInventory = std::make_shared<gameAPI::CommandersInventory>();
    mCommandersInventory->load(profile.commanders());
    mInventory.load(profile.inventory());
    mUnitsInventory.load(profile.units(), &mInventory);
}

bool PlayerProfile::load(const proto_vantor::OwnerEnterResponse& response) {
    _loadProfileMessage(response);
    if (!mParameterResearches->loadOwner(response))
        return false;
    gameAPI::ParameterResearches::setCurrent(mParameterResearches);
    // Only a load that got this far may start the agreements' fetch.
    gdpr::api::onOwnerEnter(response);
    mUnitsInventory.setMain();
    mCommandersInventory->setMain();
    mInventory.setMain();
    mABTest.load(&response);
    mCommanderOrdersEnabled = response.profile().is_commander_orders_enabled();
    switch (response.segments().create_gameplay()) {
    case proto_vantor::segments::BASE_DEFENSE:
        mGameplayType = kGameplayZUL;
        break;
    case proto_vantor::segments::TRENCH_ASSAULT:
        mGameplayType = kGameplayQOR;
        break;
    case proto_vantor::segments::VYX:
        mGameplayType = kGameplayVYX;
        break;
    default:
        break;
    }
    game_analytics::onExperimentSet(gameAPI::experimentTypeToString(gameAPI::ExperimentType(mGameplayType)));
    event::send<game_event::Id::GameplayTypeSet>(mGameplayType);
    return true;
}
