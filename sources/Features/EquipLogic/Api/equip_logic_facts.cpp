#include "sources/Features/EquipLogic/Api/equip_logic_facts.h"

namespace equip_logic::api {

unsigned getColorTier(gameAPI::Equip::Tier tier) {
    constexpr unsigned kNoUnitTier = 115;
    return tier == gameAPI::Equip::Tier::Crude ? kNoUnitTier : static_cast<unsigned>(tier) - 1;
}

FactionBonus getFactionBonus(const gameAPI::Equip::Info& item) {
    FactionBonus bonus;
    bonus.value = gameAPI::Equip::getFactionBonusAttribute(item, item.grade, item.faction, bonus.attribute);
    return bonus;
}

} // namespace equip_logic::api
