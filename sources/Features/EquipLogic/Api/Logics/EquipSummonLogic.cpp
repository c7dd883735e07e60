#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/Api/equip_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace equip_logic::api {
namespace {

using gameAPI::Equip;
using gameAPI::ResourceInfo;
using gameAPI::Unit;
using ResourceType = gameAPI::resource::Type;
using Tier = Equip::Tier;

constexpr unsigned kEquipmentsSummonConfig = 21;
constexpr int kRandomFaction = 5;

// Per tier 0..11: random set, plain set, faction set (Num where none).
struct TierSets {
    ResourceType random;
    ResourceType plain;
    ResourceType faction;
};

constexpr TierSets kTierSets[] = {
    {ResourceType::CrudeRandomEquipmentSet, ResourceType::Num, ResourceType::Num},
    {ResourceType::CommonRandomEquipmentSet, ResourceType::CommonEquipmentSet,
     ResourceType::CommonFactionEquipmentSet},
    {ResourceType::RareRandomEquipmentSet, ResourceType::RareEquipmentSet,
     ResourceType::RareFactionEquipmentSet},
    {ResourceType::RarePlusRandomEquipmentSet, ResourceType::RarePlusEquipmentSet,
     ResourceType::RarePlusFactionEquipmentSet},
    {ResourceType::EpicRandomEquipmentSet, ResourceType::EpicEquipmentSet,
     ResourceType::EpicFactionEquipmentSet},
    {ResourceType::EpicPlusRandomEquipmentSet, ResourceType::EpicPlusEquipmentSet,
     ResourceType::EpicPlusFactionEquipmentSet},
    {ResourceType::LegendaryRandomEquipmentSet, ResourceType::LegendaryEquipmentSet,
     ResourceType::LegendaryFactionEquipmentSet},
    {ResourceType::LegendaryPlusRandomEquipmentSet, ResourceType::LegendaryPlusEquipmentSet,
     ResourceType::LegendaryPlusFactionEquipmentSet},
    {ResourceType::HeroicRandomEquipmentSet, ResourceType::HeroicEquipmentSet,
     ResourceType::HeroicFactionEquipmentSet},
    {ResourceType::HeroicPlusRandomEquipmentSet, ResourceType::HeroicPlusEquipmentSet,
     ResourceType::HeroicPlusFactionEquipmentSet},
    {ResourceType::AscendedRandomEquipmentSet, ResourceType::AscendedEquipmentSet,
     ResourceType::AscendedFactionEquipmentSet},
    {ResourceType::AscendedPlusRandomEquipmentSet, ResourceType::AscendedPlusEquipmentSet,
     ResourceType::AscendedPlusFactionEquipmentSet},
};
constexpr int kTiersWithSets = static_cast<int>(std::size(kTierSets));

bool isNation(Unit::Faction faction) {
    return static_cast<int>(faction) >= 0 && faction <= Unit::Faction::Germany;
}

// The tier's row; null, reported, for a tier outside the table.
const TierSets* setsOf(Tier equipTier) {
    if (!VANTOR_CHECK_ENUM(gameAPI::Equip::Tier, equipTier, Tier::Num))
        return nullptr;
    if (static_cast<int>(equipTier) >= kTiersWithSets) {
        TOLMAR_SOFT_ASSERT_MSG(!"Unhandled equip tier type!", "Value: '%u'",
                               static_cast<unsigned>(equipTier));
        return nullptr;
    }
    return &kTierSets[static_cast<int>(equipTier)];
}

// A cost of a valid set and 1..10000 of it per set (the bounds are the
// reports' texts).
bool isValidCost(const ResourceInfo& summonCost) {
    if (summonCost.type == ResourceType::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "resource::Type"
                                " enum value!!!",
                               "value '%d'", static_cast<int>(summonCost.type));
        return false;
    }
    return VANTOR_CHECK_NOT_BELOW(summonCost.amount, 1) && VANTOR_CHECK_NOT_ABOVE(summonCost.amount, 10000);
}

uint32_t checkHeld(const ResourceInfo& summonCost, uint32_t count) {
    return PlayerProfile::getResources().getAmount(summonCost.type) >= summonCost.amount * count
               ? gameAPI::BaseSummonLogic::kCheckOk
               : gameAPI::BaseSummonLogic::kCheckNotEnough;
}

} // namespace

ResourceType EquipSummonLogic::getPriceResource() const {
    return ResourceType::SingleArenaCurrency;
}

ResourceType EquipSummonLogic::getFactionPriceResource() const {
    return ResourceType::EquipmentFactionFolders;
}

plist::Elem EquipSummonLogic::getPricesConfig() const {
    return mSetConfig.getElem("summon_prices");
}

bool EquipSummonLogic::load(const proto_vantor::summon::EquipmentsSummon& message) {
    getSummonFree().init(gameAPI::Feature::Type::EquipLogic, message.free_summons());
    getSpecialOffer().init(gameAPI::Feature::Type::EquipLogic, message.summon_offer());
    return true;
}

void EquipSummonLogic::updateCurrentSet() {
    const plist::Elem sets =
        gameAPI::summon_config::getConfig(kEquipmentsSummonConfig).getElem("equipment_sets");
    int32_t chosen = -1;
    for (unsigned index = 0; index < sets.getNumElems(); ++index) {
        const plist::Elem set = sets.getElemAt(index);
        const plist::Elem condition = set.getElem("unlock_condition");
        if (!condition.isValid())
            continue;
        if (index > 0 && !gameAPI::summon_config::isSetUnlocked(condition))
            break;
        mSetConfig = set;
        chosen = static_cast<int32_t>(index);
    }
    mSetIndex = std::max(chosen, 0);
    // Without a set there is no ten-pack to price the offer from.
    if (!mSetConfig.isValid())
        return;
    const gameAPI::Resources tenPack = getPrice(false, PackSize::Ten);
    if (!tenPack.isEmpty())
        getSpecialOffer().setPricesFromPack(
            static_cast<uint32_t>(std::min<uint64_t>(tenPack.entries()[0].amount, UINT32_MAX)));
}

void EquipSummonLogic::refreshSpecialOffer() {
    getSpecialOffer().tryStart(gameAPI::SummonSpecialOffer::Type::ForNewbies);
}

template <class Entries>
void EquipSummonLogic::_onReceived(const Entries& entries, const Callback& callback) {
    mRequest.reset();
    ResultInfo result;
    for (const proto_vantor::EquipmentInfo& message : entries) {
        Equip::Info info;
        if (!info.load(message))
            continue;
        result.equips.push_back(info);
        PlayerProfile::getInventory().addEquips(info, 1);
    }
    if (callback)
        callback(result);
    gameAPI::QuestEvent::notifyEquipmentReceived(static_cast<uint32_t>(result.equips.size()));
    event::send<game_event::Id::EquipSummoned>();
}

void EquipSummonLogic::_commonSummon(bool byPriceResource, uint32_t count, Callback callback) {
    mRequest = protocol::request_summonEquipments(
        count, byPriceResource,
        [this, callback = std::move(callback)](const proto_vantor::summon::SummonEquipmentsResponse* answer) {
            _onReceived(answer->equipments(), callback);
        });
}

void EquipSummonLogic::_factionalSummon(uint32_t count, Callback callback) {
    mRequest = protocol::request_summonEquipmentsByFactionFolders(
        count,
        [this, callback = std::move(callback)](const proto_vantor::summon::SummonEquipmentsResponse* answer) {
            _onReceived(answer->equipments(), callback);
        });
}

void EquipSummonLogic::_freeSummon(uint32_t count, Callback callback) {
    mRequest = protocol::request_summonEquipmentsFree(
        count,
        [this, callback = std::move(callback)](const proto_vantor::summon::SummonEquipmentsResponse* answer) {
            _onReceived(answer->equipments(), callback);
        });
}

void EquipSummonLogic::_specialOfferSummon(Callback callback) {
    // The base has closed the offer by now, so this asks for its count of 0,
    // which is all the server has ever been sent for an offer summon.
    mRequest = protocol::request_summonEquipmentsByOffer(
        getSpecialOffer().getEntityCount(),
        [this, callback = std::move(callback)](const proto_vantor::summon::SummonEquipmentsResponse* answer) {
            _onReceived(answer->equipments(), callback);
        });
}

uint32_t EquipSummonLogic::checkSummonFromRandomSet(Tier tier, uint32_t count) const {
    if (!VANTOR_CHECK_ENUM(Equip::Tier, tier, Tier::Num) || !VANTOR_CHECK_NOT_BELOW(count, 1) ||
        !VANTOR_CHECK_NOT_ABOVE(count, 1000))
        return kCheckInvalid;
    const ResourceInfo summonCost = getRandomSetResource(tier);
    if (!isValidCost(summonCost))
        return kCheckInvalid;
    return checkHeld(summonCost, count);
}

bool EquipSummonLogic::summonFromRandomSet(Tier tier, uint32_t count, Callback callback) {
    // Sets spent for a request that cannot leave would be lost.
    if (checkSummonFromRandomSet(tier, count) != kCheckOk || !canPostRequest())
        return false;
    const ResourceInfo summonCost = getRandomSetResource(tier);
    PlayerProfile::get().spendResource({summonCost.type, summonCost.amount * count}, "EquipSummonRandomSet");
    mRequest = protocol::request_openRandomEquipmentSet(
        summonCost.type, count,
        [this, callback = std::move(callback)](const proto_vantor::OpenRandomEquipmentSetResponse* answer) {
            _onReceived(answer->equipment(), callback);
        });
    return mRequest.id() != 0;
}

uint32_t EquipSummonLogic::checkSummonFromSet(Tier tier, Unit::Faction faction) const {
    if (!VANTOR_CHECK_ENUM(Equip::Tier, tier, Tier::Num) || tier == Tier::Crude)
        return kCheckInvalid;
    const ResourceInfo summonCost = getSetResource(tier, faction);
    if (!isValidCost(summonCost))
        return kCheckInvalid;
    return checkHeld(summonCost, 1);
}

Equip::Info EquipSummonLogic::summonFromSet(Tier tier, Unit::Type unitType, Unit::EquipSlot slot,
                                            Unit::Faction faction) {
    if (checkSummonFromSet(tier, faction) != kCheckOk)
        return Equip::Info(Unit::Type::Num, Unit::EquipSlot::Num, Tier::Num, Unit::Faction::Num, false, 0);
    const ResourceInfo summonCost = getSetResource(tier, faction);
    // The analytics file a faction set under "EquipSummonSet".
    PlayerProfile::get().spendResource(summonCost,
                                       isNation(faction) ? "EquipSummonSet" : "EquipSummonFactionSet");
    Unit::Faction drawn = faction;
    if (static_cast<int>(faction) == kRandomFaction)
        drawn = static_cast<Unit::Faction>(math::randomInt(0, 3));
    const Equip::Info info(unitType, slot, tier, drawn, false, 0);
    PlayerProfile::getInventory().addEquips(info, 1);
    gameAPI::QuestEvent::notifyEquipmentReceived(1);
    event::send<game_event::Id::EquipSummoned>();
    protocol::action_applyEquipmentSet(summonCost.type, unitType, slot, drawn);
    return info;
}

ResourceInfo EquipSummonLogic::getRandomSetResource(Tier tier) {
    const TierSets* sets = setsOf(tier);
    return sets ? ResourceInfo{sets->random, 1} : ResourceInfo{ResourceType::Num, 0};
}

ResourceInfo EquipSummonLogic::getSetResource(Tier equipTier, Unit::Faction faction) {
    if (!VANTOR_CHECK(equipTier >= gameAPI::Equip::Tier::Common))
        return {ResourceType::Num, 0};
    const TierSets* sets = setsOf(equipTier);
    if (!sets)
        return {ResourceType::Num, 0};
    return {isNation(faction) ? sets->faction : sets->plain, 1};
}

Tier EquipSummonLogic::getTierOfSet(ResourceType type) {
    if (!VANTOR_CHECK_ENUM(gameAPI::resource::Type, type, ResourceType::Num))
        return Tier::Num;
    for (int tier = 0; tier < kTiersWithSets; ++tier) {
        const TierSets& sets = kTierSets[tier];
        if (type == sets.random || type == sets.plain || type == sets.faction)
            return static_cast<Tier>(tier);
    }
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid equipment set type!", "Type is '%u'", static_cast<unsigned>(type));
    return Tier::Num;
}

EquipSummonLogic* getEquipSummonLogic() {
    EquipLogic* feature = EquipLogic::get();
    return feature ? &feature->getSummonLogic() : nullptr;
}

} // namespace equip_logic::api
