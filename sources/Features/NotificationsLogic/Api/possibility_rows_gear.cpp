// The units' and commanders' rows: equipment and medals to improve, units
// and commanders to rise, and those worth levelling up.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace notifications_logic::api::possibility_rows {
namespace {

// Units of these levels and below are skipped by the gear rows.
constexpr uint32_t kGearMinLevel = 1;
constexpr uint32_t kUpgradeMinLevel = 10;
// How many of the strongest units rows 20 and 23 look at, and the configs
// that may say otherwise.
constexpr int kTopUnitsCount = 7;
constexpr int kEquipmentConfig = 57;
constexpr int kMedalsConfig = 62;

bool unitRisable(uint32_t uid) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    if (!logic || !PlayerProfile::getInstance())
        return false;
    if (!PlayerProfile::getUnitsInventory().getUnit(uid)) {
        TOLMAR_SOFT_ASSERT(!"Invalid unit for check!");
        return false;
    }
    return logic->getRisingLogic().getRiseState(uid) != 0;
}

bool anyUnitRisable(uint32_t) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    if (!logic || !PlayerProfile::getInstance())
        return false;
    for (const gameAPI::UnitsInventory::UnitPtr& unit : PlayerProfile::getUnitsInventory().getUnits())
        if (logic->getRisingLogic().getRiseState(unit->getUID()) != 0)
            return true;
    return false;
}

bool unitsAutoRise(uint32_t) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    return logic && !logic->getRisingLogic().getAutoRiseInfos().empty();
}

bool commanderRisable(uint32_t uid) {
    const commanders_logic::api::CommanderRisingLogic* rising =
        commanders_logic::api::getCommanderRisingLogic();
    if (!rising || !PlayerProfile::getInstance())
        return false;
    if (!PlayerProfile::getCommander(uid, false)) {
        TOLMAR_SOFT_ASSERT(!"Invalid commander for check!");
        return false;
    }
    return rising->isRisable(uid, true);
}

bool anyCommanderRisable(uint32_t) {
    const commanders_logic::api::CommanderRisingLogic* rising =
        commanders_logic::api::getCommanderRisingLogic();
    if (!rising || !PlayerProfile::getInstance())
        return false;
    for (const auto& commander : PlayerProfile::getCommandersInventory()->getCommanders())
        if (rising->isRisable(commander->getUID(), true))
            return true;
    return false;
}

bool commandersAutoRise(uint32_t) {
    const commanders_logic::api::CommanderRisingLogic* rising =
        commanders_logic::api::getCommanderRisingLogic();
    return rising && !rising->getAutoRiseList().empty();
}

// The unit of the uid when its level is above `minLevel`.
UnitPtr unitAbove(uint32_t uid, uint32_t minLevel) {
    if (!PlayerProfile::getInstance())
        return nullptr;
    UnitPtr unit = PlayerProfile::getUnitsInventory().getUnit(uid);
    return unit && unit->getLevel() > minLevel ? unit : nullptr;
}

bool unitGearImprovable(uint32_t uid) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    return logic && unitAbove(uid, kGearMinLevel) &&
           (!logic->isBestEquipped(uid) || !logic->isBestMedalsPutOn(uid));
}

bool anyUnitGearImprovable(uint32_t) {
    if (!PlayerProfile::getInstance())
        return false;
    const auto& units = PlayerProfile::getUnitsInventory().getUnits();
    return std::any_of(units.begin(), units.end(),
                       [](const UnitPtr& unit) { return unitGearImprovable(unit->getUID()); });
}

// A next step exists and its grade, its tier or its emblem modification can
// be paid now.
bool equipImprovable(const gameAPI::Equip& equip) {
    const equip_logic::api::EquipLogic* logic = equip_logic::api::EquipLogic::get();
    return logic && logic->canBeUpgraded(equip) &&
           (logic->canAffordNextGrade(equip) || logic->canAffordNextTier(equip) ||
            logic->canModify(equip.getUID()));
}

bool medalImprovable(const gameAPI::Medal& medal) {
    const medal_logic::api::MedalLogic* logic = medal_logic::api::MedalLogic::get();
    return logic && (logic->canAffordNextGrade(medal) || logic->canAffordNextTier(medal));
}

// The piece of the uid, worn by a unit the upgrade rows count.
template <class Piece> bool wornByUpgradableUnit(const std::shared_ptr<Piece>& piece) {
    if (!piece || piece->getOnUnitId() == 0)
        return false;
    const UnitPtr wearer = PlayerProfile::getUnit(piece->getOnUnitId(), true);
    return wearer && wearer->getLevel() > kUpgradeMinLevel;
}

bool equipUidImprovable(uint32_t uid) {
    if (!PlayerProfile::getInstance())
        return false;
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getInventory().getEquip(uid);
    return wornByUpgradableUnit(equip) && equipImprovable(*equip);
}

bool medalUidImprovable(uint32_t uid) {
    if (!PlayerProfile::getInstance())
        return false;
    const std::shared_ptr<gameAPI::Medal> medal = PlayerProfile::getInventory().getMedal(uid);
    return wornByUpgradableUnit(medal) && medalImprovable(*medal);
}

bool unitEquipImprovable(uint32_t uid) {
    const UnitPtr unit = unitAbove(uid, kUpgradeMinLevel);
    if (!unit)
        return false;
    for (int slot = 0; slot < int(gameAPI::Unit::EquipSlot::Num); ++slot)
        if (const auto equip = unit->getEquip(gameAPI::Unit::EquipSlot(slot));
            equip && equipImprovable(*equip))
            return true;
    return false;
}

bool unitMedalsImprovable(uint32_t uid) {
    const UnitPtr unit = unitAbove(uid, kUpgradeMinLevel);
    if (!unit)
        return false;
    for (int slot = 0; slot < int(gameAPI::Unit::MedalSlot::Num); ++slot)
        if (const auto medal = unit->getMedal(gameAPI::Unit::MedalSlot(slot));
            medal && medalImprovable(*medal))
            return true;
    return false;
}

// One of the configured number of strongest units satisfies `unitCondition`.
template <bool (*unitCondition)(uint32_t), int countConfig> bool topUnitsCondition(uint32_t) {
    if (!PlayerProfile::getInstance())
        return false;
    const int count = [] {
        // The configs may leave the count to its default.
        const config::OptionalKeys optional;
        return configInt(countConfig, "hud_notif_heroes_count", kTopUnitsCount);
    }();
    const std::vector<uint32_t> strongest =
        PlayerProfile::getUnitsInventory().getStrongestUnitUids(static_cast<uint32_t>(std::max(count, 0)));
    return std::any_of(strongest.begin(), strongest.end(), unitCondition);
}

// The inventories' lists of what is worth levelling up now, as their cards'
// markers show them.
bool suggestedUnits(uint32_t) {
    return PlayerProfile::getInstance() &&
           !PlayerProfile::getUnitsInventory().getUnitsToLevelUp(true).empty();
}

bool suggestedCommanders(uint32_t) {
    if (!PlayerProfile::getInstance())
        return false;
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    return commanders && !commanders->getCommandersToLevelUp(true).empty();
}

} // namespace

void setGearRows(Table& rows) {
    rows[UnitGearImprovable] = &unitGearImprovable;
    rows[AnyUnitGearImprovable] = &anyUnitGearImprovable;
    rows[EquipImprovable] = &equipUidImprovable;
    rows[UnitEquipImprovable] = &unitEquipImprovable;
    rows[TopUnitsEquipImprovable] = &topUnitsCondition<&unitEquipImprovable, kEquipmentConfig>;
    rows[MedalImprovable] = &medalUidImprovable;
    rows[UnitMedalsImprovable] = &unitMedalsImprovable;
    rows[TopUnitsMedalsImprovable] = &topUnitsCondition<&unitMedalsImprovable, kMedalsConfig>;
    rows[UnitRisable] = &unitRisable;
    rows[AnyUnitRisable] = &anyUnitRisable;
    rows[UnitsAutoRise] = &unitsAutoRise;
    rows[CommanderRisable] = &commanderRisable;
    rows[AnyCommanderRisable] = &anyCommanderRisable;
    rows[CommandersAutoRise] = &commandersAutoRise;
    rows[SuggestedUnits] = &suggestedUnits;
    rows[SuggestedCommanders] = &suggestedCommanders;
}

} // namespace notifications_logic::api::possibility_rows
