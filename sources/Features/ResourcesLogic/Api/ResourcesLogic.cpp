#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/badges.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ResourcesLogic/Api/resources_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/neighbour_values.h"

#include <string>

namespace resources_logic::api {
namespace {

using gameAPI::Resources;
using gameAPI::Unit;
using ResourceType = gameAPI::resource::Type;
namespace resource = gameAPI::resource;

constexpr unsigned kGameConfig = 28;
constexpr unsigned kAmplifiersSummonConfig = 8;
constexpr unsigned kFactionEmblemsConfig = 59;
constexpr const char* kBadgesGroup = "profile_badges";

// The summon volumes of tiers epic_plus (4) .. ascended (9) follow 202 in order.
constexpr int kFirstPlusVolume = 202;
// Commander volumes 208 .. 214 are the tiers 3 .. 9.
constexpr int kCommanderVolumeOffset = 205;

int indexOf(ResourceType type) {
    return static_cast<int>(type);
}

bool inRange(ResourceType type, int first, int last) {
    return indexOf(type) >= first && indexOf(type) <= last;
}

// The tier of a set kind within its run of nine, then the two ascended ones.
gameAPI::Equip::Tier setTier(ResourceType type) {
    const int first = resource::isFactionEmblemSet(type) ? 112 : 121;
    const int ascended = resource::isFactionEmblemSet(type) ? 172 : 174;
    const int tier =
        inRange(type, first, first + 8) ? indexOf(type) - first + 1 : indexOf(type) - ascended + 10;
    return static_cast<gameAPI::Equip::Tier>(tier);
}

// The server's resources as client entries, in order and unmerged; entries
// of an unknown kind are reported and left out.
template <class Repeated> Resources receivedResources(const Repeated& received) {
    Resources list;
    for (const proto_vantor::Resource& entry : received) {
        const ResourceType type = resource::typeFromProto(entry.resource_type());
        if (type != ResourceType::Num)
            list.appendResource({type, entry.amount()});
    }
    return list;
}

uint32_t checkHeld(ResourceType setType, uint32_t count) {
    return PlayerProfile::getResources().getAmount(setType) >= count
               ? gameAPI::BaseSummonLogic::kCheckOk
               : gameAPI::BaseSummonLogic::kCheckNotEnough;
}

bool isOneOfTheFactions(Unit::Faction faction) {
    return static_cast<int>(faction) >= 0 &&
           static_cast<int>(faction) <= static_cast<int>(Unit::Faction::Germany);
}

} // namespace

ResourcesLogic* ResourcesLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<ResourcesLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void ResourcesLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new ResourcesLogic; } : nullptr);
    // The toolkit's names and cards below read this logic's conversions.
    neighbour_values::ResourceKindReads reads;
    if (registered)
        reads = {[](ResourceType kind) {
                     return gameAPI::resource::isUnitSummonVolume(kind)
                                ? unsigned(getUnitTierOfSummonVolume(kind))
                                : unsigned(getCommanderTierOfSummonVolume(kind));
                 },
                 &getEmblemTier, &getFactionOfEmblem, &getEmblemCount};
    neighbour_values::setResourceKindReads(reads);
}

ResourceType ResourcesLogic::getPriceResource() const {
    return ResourceType::RatingArenaCurrency;
}

ResourceType ResourcesLogic::getFactionPriceResource() const {
    return ResourceType::AmplifierFactionFolders;
}

bool ResourcesLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    getSummonFree().init(kFeatureType, response.amplifiers_summon().free_summons());
    getSpecialOffer().init(kFeatureType, response.amplifiers_summon().summon_offer());
    mNewBadges = getSavedData("new", kBadgesGroup).getBool(false);
    const Resources& held = PlayerProfile::getResources();
    for (int64_t saved : getSavedArray("list", kBadgesGroup)) {
        if (saved < 0 || saved >= indexOf(ResourceType::Num))
            continue;
        const gameAPI::ResourceInfo badge{static_cast<ResourceType>(saved),
                                          held.getAmount(static_cast<ResourceType>(saved))};
        if (!getOwnedBadges(Resources{badge}).isEmpty())
            mBadges.addResource(badge);
    }
    refreshBadges();
    return true;
}

void ResourcesLogic::updateCurrentSet() {
    const plist::Elem sets = plist::Elem(config::get(kAmplifiersSummonConfig)).getElem("amplifier_sets");
    bool chosen = false;
    for (unsigned index = 0; index < sets.getNumElems(); ++index) {
        const plist::Elem set = sets.getElemAt(index);
        const plist::Elem condition = set.getElem("unlock_condition");
        if (!condition.isValid())
            continue;
        if (index > 0 && !gameAPI::summon_config::isSetUnlocked(condition))
            break;
        mSetIndex = static_cast<int32_t>(index);
        mSetConfig = set;
        chosen = true;
    }
    if (!chosen && !mSetConfig.isValid() && sets.getNumElems() > 0) {
        mSetIndex = 0;
        mSetConfig = sets.getElemAt(0);
    }
    // Without any set there is nothing to price the offer from.
    if (!mSetConfig.isValid())
        return;
    const Resources tenPack = getPrice(false, PackSize::Ten);
    getSpecialOffer().setPricesFromPack(tenPack.isEmpty() ? 0
                                                          : static_cast<uint32_t>(std::min<uint64_t>(
                                                                tenPack.entries()[0].amount, UINT32_MAX)));
}

protocol::SummonCallback ResourcesLogic::_onSummoned(Callback callback) {
    return
        [this, callback = std::move(callback)](const proto_vantor::summon::SummonAmplifiersResponse* answer) {
            mRequest.reset();
            ResultInfo result;
            result.resources = receivedResources(answer->resources());
            PlayerProfile::get().addResourcesWithLimit(result.resources);
            if (callback)
                callback(result);
            gameAPI::QuestEvent::notifyResourcesReceived(result.resources);
        };
}

void ResourcesLogic::_commonSummon(bool byPriceResource, uint32_t count, Callback callback) {
    mRequest = protocol::request_summonAmplifiers(count, byPriceResource, _onSummoned(std::move(callback)));
}

void ResourcesLogic::_factionalSummon(uint32_t count, Callback callback) {
    mRequest = protocol::request_summonAmplifiersByFactionFolders(count, _onSummoned(std::move(callback)));
}

void ResourcesLogic::_freeSummon(uint32_t count, Callback callback) {
    mRequest = protocol::request_summonAmplifiersFree(count, _onSummoned(std::move(callback)));
}

void ResourcesLogic::_specialOfferSummon(Callback callback) {
    // The offer is closed by the time this runs; the server has only ever
    // been sent a count of 0 here.
    mRequest = protocol::request_summonAmplifiersByOffer(0, _onSummoned(std::move(callback)));
}

uint32_t ResourcesLogic::checkSummonFactionEmblemsFromRandomSet(ResourceType setType, uint32_t count) {
    if (!TOLMAR_SOFT_ASSERT(resource::isRandomFactionEmblemSet(setType)))
        return kCheckNoOffer;
    if (count == 0) {
        TOLMAR_SOFT_ASSERT(!"count"
                            " less than "
                            "1");
        return kCheckNoOffer;
    }
    if (count > kMaxRandomSets) {
        TOLMAR_SOFT_ASSERT(!"count"
                            " greater than "
                            "1000");
        return kCheckNoOffer;
    }
    return checkHeld(setType, count);
}

bool ResourcesLogic::summonFactionEmblemsFromRandomSet(ResourceType setType, uint32_t count,
                                                       Callback callback) {
    // Sets spent for a request that cannot leave would be lost.
    if (checkSummonFactionEmblemsFromRandomSet(setType, count) != kCheckOk || !canPostRequest())
        return false;
    PlayerProfile::get().spendResource({setType, count}, "SummonEmblemsRandomSet ");
    mRequest = protocol::request_openRandomFactionEmblemSet(
        setType, count,
        [this,
         callback = std::move(callback)](const proto_vantor::OpenRandomFactionEmblemSetResponse* answer) {
            mRequest.reset();
            ResultInfo result;
            result.resources = receivedResources(answer->emblems());
            PlayerProfile::get().addResourcesWithLimit(result.resources);
            gameAPI::QuestEvent::notifyResourcesReceived(result.resources);
            if (callback)
                callback(result);
            event::send<game_event::Id::RandomEmblemSetsOpened>();
        });
    return mRequest.id() != 0;
}

uint32_t ResourcesLogic::checkSummonFactionEmblemsFromSet(ResourceType setType, uint32_t count) {
    if (!TOLMAR_SOFT_ASSERT(resource::isFactionEmblemSet(setType)))
        return kCheckNoOffer;
    if (!TOLMAR_SOFT_ASSERT(count > 0))
        return kCheckNoOffer;
    return checkHeld(setType, count);
}

bool ResourcesLogic::summonFactionEmblemsFromSet(ResourceType setType, Unit::Faction faction,
                                                 uint32_t count) {
    if (checkSummonFactionEmblemsFromSet(setType, count) != kCheckOk)
        return false;
    // Sets spent for no emblem at all would be lost.
    if (!TOLMAR_SOFT_ASSERT(isOneOfTheFactions(faction)))
        return false;
    const uint32_t perSet = getEmblemCount(setType);
    if (!TOLMAR_SOFT_ASSERT(perSet > 0))
        return false;
    PlayerProfile& profile = PlayerProfile::get();
    profile.spendResource({setType, count}, "SummonEmblemsSet");
    const gameAPI::ResourceInfo emblems{getEmblemOfFaction(faction), uint64_t{perSet} * count};
    profile.addResourceWithLimit(emblems);
    gameAPI::QuestEvent::notifyResourceReceived(emblems);
    event::send<game_event::Id::EmblemSetsApplied>();
    protocol::action_applyFactionEmblemSet(setType, faction, count);
    return true;
}

uint32_t ResourcesLogic::getEmblemCount(ResourceType setType) {
    if (!TOLMAR_SOFT_ASSERT(resource::isFactionEmblemSet(setType) ||
                            resource::isRandomFactionEmblemSet(setType)))
        return 0;
    const plist::Elem plistElem = plist::Elem(config::get(kFactionEmblemsConfig))
                                      .getElem("emblem_sets")
                                      .getElem(resource::typeToString(setType));
    if (!TOLMAR_SOFT_ASSERT(plistElem.isValid()))
        return 0;
    const int64_t count = plistElem.getElem("emblem_count").getInt64(0);
    return count > 0 ? static_cast<uint32_t>(std::min<int64_t>(count, UINT32_MAX)) : 0;
}

gameAPI::Equip::Tier ResourcesLogic::getEmblemTier(ResourceType resType) {
    if (resource::isFactionEmblemSet(resType) || resource::isRandomFactionEmblemSet(resType))
        return setTier(resType);
    if (resource::isFactionEmblem(resType))
        return gameAPI::Equip::Tier::Rare;
    TOLMAR_SOFT_ASSERT(isFactionEmblem(resType) || isFactionEmblemSet(resType) ||
                       isRandomFactionEmblemSet(resType));
    return gameAPI::Equip::Tier::Common;
}

Unit::Faction ResourcesLogic::getFactionOfEmblem(ResourceType resType) {
    switch (resType) {
    case ResourceType::FactionEmblemUssr:
        return Unit::Faction::Ussr;
    case ResourceType::FactionEmblemAmerica:
        return Unit::Faction::America;
    case ResourceType::FactionEmblemGermany:
        return Unit::Faction::Germany;
    case ResourceType::FactionEmblemUnitedKingdom:
        return Unit::Faction::UnitedKingdom;
    default:
        TOLMAR_SOFT_ASSERT(isFactionEmblem(resType));
        return Unit::Faction::None;
    }
}

ResourceType ResourcesLogic::getEmblemOfFaction(Unit::Faction faction) {
    switch (faction) {
    case Unit::Faction::Ussr:
        return ResourceType::FactionEmblemUssr;
    case Unit::Faction::America:
        return ResourceType::FactionEmblemAmerica;
    case Unit::Faction::UnitedKingdom:
        return ResourceType::FactionEmblemUnitedKingdom;
    case Unit::Faction::Germany:
        return ResourceType::FactionEmblemGermany;
    default:
        return ResourceType::Num;
    }
}

Unit::Tier ResourcesLogic::getUnitTierOfSummonVolume(ResourceType resType) {
    if (resType == ResourceType::RareSummonVolume)
        return Unit::Tier::Rare;
    if (resType == ResourceType::EpicSummonVolume)
        return Unit::Tier::Epic;
    if (inRange(resType, kFirstPlusVolume, kFirstPlusVolume + 5))
        return static_cast<Unit::Tier>(indexOf(resType) - kFirstPlusVolume +
                                       static_cast<int>(Unit::Tier::EpicPlus));
    TOLMAR_SOFT_ASSERT(gameAPI::resource::isUnitSummonVolume(resType));
    return Unit::Tier::Num;
}

gameAPI::Commander::Tier ResourcesLogic::getCommanderTierOfSummonVolume(ResourceType resType) {
    if (!TOLMAR_SOFT_ASSERT(gameAPI::resource::isCommanderSummonVolume(resType)))
        return gameAPI::Commander::Tier::Num;
    return static_cast<gameAPI::Commander::Tier>(indexOf(resType) - kCommanderVolumeOffset);
}

ResourceType ResourcesLogic::getUnitSummonVolume(Unit::Tier tier) {
    return getSummonVolumeResource(tier);
}

ResourceType ResourcesLogic::getCommanderSummonVolume(gameAPI::Commander::Tier tier) {
    return getCommanderSummonVolumeResource(tier);
}

ResourceType ResourcesLogic::getRareBlueprint(Unit::Faction faction) {
    if (!isOneOfTheFactions(faction))
        return ResourceType::BlueprintRare;
    return resource::typeFromString(
        (std::string("blueprint_rare_") + Unit::factionToString(faction)).c_str());
}

bool ResourcesLogic::getResourceLimit(ResourceType type, uint64_t& limit) {
    const plist::Elem limits = plist::Elem(config::get(kGameConfig)).getElem("resources_limit");
    // Only the types the config names are limited.
    const config::OptionalKeys optional;
    const plist::Elem configured = limits.getElem(resource::typeToString(type));
    if (!configured.isValid())
        return false;
    limit = static_cast<uint64_t>(std::max<int64_t>(0, configured.getInt64(0)));
    return true;
}

Resources ResourcesLogic::getOwnedBadges(const Resources& resources) {
    return resources_logic::api::getOwnedBadges(resources);
}

void ResourcesLogic::refreshBadges() {
    const Resources owned = getOwnedBadges(PlayerProfile::getResources());
    Resources known;
    bool appeared = false;
    for (const gameAPI::ResourceInfo& badge : mBadges.entries()) {
        const uint64_t amount = owned.getAmount(badge.type);
        known.appendResource({badge.type, badge.amount != 0 && amount != 0 ? amount : badge.amount});
    }
    for (const gameAPI::ResourceInfo& badge : owned.entries()) {
        if (mBadges.getAmount(badge.type) == 0) {
            known.appendResource(badge);
            appeared = true;
        }
    }
    known.removeEmpty();
    mBadges = known;
    if (!appeared)
        return;
    mNewBadges = true;
    _saveBadges();
}

void ResourcesLogic::clearNewBadges() {
    if (!mNewBadges)
        return;
    mNewBadges = false;
    _saveBadges();
}

void ResourcesLogic::_saveBadges() {
    setSavedData(mNewBadges, "new", kBadgesGroup);
    std::vector<int64_t> kinds;
    for (const gameAPI::ResourceInfo& badge : mBadges.entries())
        kinds.push_back(indexOf(badge.type));
    setSavedArray(kinds, "list", kBadgesGroup);
    flushSavedData();
}

} // namespace resources_logic::api
