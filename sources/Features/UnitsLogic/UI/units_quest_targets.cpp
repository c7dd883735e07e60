#include "sources/Features/UnitsLogic/UI/units_quest_targets.h"

#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Tools/UI/ui_quests_markers.h"

namespace units_logic::ui::lib {

QuestTarget questTarget(const ui_quests_markers::Info& info) {
    return {info.objectKey.first, static_cast<uint32_t>(info.objectKey.second),
            static_cast<uint32_t>(info.objectKey.second >> 32)};
}

std::vector<uint32_t> wornList(uint32_t unitUid, WornList list) {
    const api::UnitsLogic* logic = api::UnitsLogic::get();
    if (!logic)
        return {};
    switch (list) {
    case WornList::Equips:
        return logic->getEquipsByTier(unitUid);
    case WornList::UpgradableEquips:
        return logic->getUpgradableEquips(unitUid);
    case WornList::ModifiableEquips:
        return logic->getModifiableEquips(unitUid);
    case WornList::Medals:
        return logic->getMedalsByTier(unitUid);
    case WornList::UpgradableMedals:
        return logic->getGradeUpgradableMedals(unitUid);
    case WornList::RisableMedals:
        return logic->getTierUpgradableMedals(unitUid);
    }
    return {};
}

std::vector<uint32_t> wornListOr(const WornListOf& listOf, uint32_t unitUid, WornList primary,
                                 WornList fallback) {
    std::vector<uint32_t> found = listOf(unitUid, primary);
    return found.empty() ? listOf(unitUid, fallback) : found;
}

} // namespace units_logic::ui::lib
