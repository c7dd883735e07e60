// The summons' rows: the prices and free summons of the commander,
// equipment, medal and resources summons, the dog tags that pay for unit
// and commander summons, and the resources logic's badges.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <cstdint>

namespace notifications_logic::api::possibility_rows {
namespace {

// The dog tags of `type` reach the count config `index` asks for a summon.
bool ownsDogTagsForSummon(Resource type, int index) {
    return owned(type) >= static_cast<uint64_t>(configInt(index, "dog_tags_count_for_summon", 60));
}

// The summon logics whose prices and free summons rows 115 to 139 ask.
gameAPI::BaseSummonLogic* commanderSummon() {
    return commanders_logic::api::getCommanderSummonLogic();
}
gameAPI::BaseSummonLogic* equipSummon() {
    return equip_logic::api::getEquipSummonLogic();
}
gameAPI::BaseSummonLogic* medalSummon() {
    return medal_logic::api::getMedalSummonLogic();
}
gameAPI::BaseSummonLogic* resourcesSummon() {
    return resources_logic::api::ResourcesLogic::get();
}
using SummonLogicGetter = gameAPI::BaseSummonLogic* (*)();

// The player owns `times` the price; an empty price is affordable.
bool affords(gameAPI::Resources price, uint32_t times) {
    if (!PlayerProfile::getInstance())
        return false;
    price.multiply(times);
    return PlayerProfile::getResources().hasEnough(price, true);
}

// What each of a summon logic's five rows asks, in the rows' order: a
// single summon paid in the kind's own resource or in its faction resource,
// once or twice, and a free summon.
enum class SummonAsk { Affordable, AffordableTwice, FactionAffordable, FactionAffordableTwice, Free };
constexpr SummonAsk kSummonAsks[] = {SummonAsk::Affordable, SummonAsk::AffordableTwice,
                                     SummonAsk::FactionAffordable, SummonAsk::FactionAffordableTwice,
                                     SummonAsk::Free};

template <SummonLogicGetter getLogic, SummonAsk ask> bool summonCondition(uint32_t) {
    using PackSize = gameAPI::BaseSummonLogic::PackSize;
    gameAPI::BaseSummonLogic* logic = getLogic();
    if (!logic)
        return false;
    switch (ask) {
    case SummonAsk::Affordable:
    case SummonAsk::AffordableTwice:
        return affords(logic->getPrice(true, PackSize::One), ask == SummonAsk::Affordable ? 1 : 2);
    case SummonAsk::FactionAffordable:
    case SummonAsk::FactionAffordableTwice:
        return affords(logic->getFactionSummonPrice(PackSize::One),
                       ask == SummonAsk::FactionAffordable ? 1 : 2);
    case SummonAsk::Free:
        return logic->getSummonFree().getAvailableCount() > 0;
    }
    return false;
}

bool resourcesLogicFlag(uint32_t) {
    const resources_logic::api::ResourcesLogic* logic = resources_logic::api::ResourcesLogic::get();
    return logic && logic->hasNewBadges();
}

// The five rows of one summon logic from `first` on.
template <SummonLogicGetter getLogic> void setSummonLogicRows(Table& rows, Possibility first) {
    rows[first] = &summonCondition<getLogic, kSummonAsks[0]>;
    rows[first + 1] = &summonCondition<getLogic, kSummonAsks[1]>;
    rows[first + 2] = &summonCondition<getLogic, kSummonAsks[2]>;
    rows[first + 3] = &summonCondition<getLogic, kSummonAsks[3]>;
    rows[first + 4] = &summonCondition<getLogic, kSummonAsks[4]>;
}

} // namespace

void setSummonRows(Table& rows) {
    rows[UnitRareDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(11), 66); };
    rows[UnitEpicDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(12), 66); };
    rows[CommanderRareDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(151), 17); };
    rows[CommanderEpicDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(152), 17); };
    setSummonLogicRows<&commanderSummon>(rows, CommanderSummonAffordable);
    setSummonLogicRows<&equipSummon>(rows, EquipSummonAffordable);
    setSummonLogicRows<&medalSummon>(rows, MedalSummonAffordable);
    setSummonLogicRows<&resourcesSummon>(rows, ResourcesSummonAffordable);
    rows[ResourcesLogicFlag] = &resourcesLogicFlag;
}

} // namespace notifications_logic::api::possibility_rows
