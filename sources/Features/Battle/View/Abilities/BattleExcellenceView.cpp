#include "sources/Features/Battle/View/Abilities/BattleExcellenceView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Modifiers/Modifier.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Effects/EffectBurningFlag/EffectBurningFlag.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

#include <array>

namespace battle::view {

using namespace orders;
using battle::api::ModifierType;
using gameAPI::AbilityType;

namespace {

constexpr int kFlagLayer = 9022;
constexpr int kNations = 4;

// The four types' modifiers follow them in the same order, nine below.
ModifierType modifierOf(AbilityType type) {
    const int first = int(AbilityType::BattleExcellenceGb);
    return int(type) >= first && int(type) < first + kNations ? ModifierType(int(type) - 9)
                                                              : ModifierType::Num;
}

} // namespace

BattleExcellenceView::BattleExcellenceView(AbilityType type, int ownerId)
    : AbilityView(ownerId), mType(type) {}

AbilityType BattleExcellenceView::getAbilityType() const {
    return mType;
}

const std::vector<EffectDescription>& BattleExcellenceView::getEffectDescs(AbilityType type) {
    static const std::array<std::vector<EffectDescription>, kNations> flags = [] {
        std::array<std::vector<EffectDescription>, kNations> lists;
        for (int i = 0; i < kNations; ++i) {
            const ModifierType modifier = modifierOf(AbilityType(int(AbilityType::BattleExcellenceGb) + i));
            lists[size_t(i)] = {
                {Effect::Type::BurningFlag, UniParam<128u>(EffectBurningFlag::Params{int32_t(modifier)})}};
        }
        return lists;
    }();
    static const std::vector<EffectDescription> none;
    const ModifierType modifier = modifierOf(type);
    return modifier == ModifierType::Num ? none
                                         : flags[size_t(int(type) - int(AbilityType::BattleExcellenceGb))];
}

void BattleExcellenceView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    const SeveralTargetsOrder order = readSeveralTargets(event);
    hasTargets(order);
    const ModifierType modifierType = modifierOf(mType);
    if (TOLMAR_SOFT_ASSERT_MSG(modifierType != ModifierType::Num, "abilityType: '%u'", unsigned(mType))) {
        for (const int32_t uid : order.targetsUIDs) {
            const SquadView* squad = findTarget(uid);
            if (!squad)
                continue;
            Effect::DynamicParams placement =
                place({0.0f, 0.0f}, getOrderZOrder(kFlagLayer, order.pauseTime), 0.0f, order.pauseTime);
            placement.target = squad->getHandle();
            placement.time = 3.0f;
            stage(getEffectDescs(mType)[0], placement);
        }
    }
    mSound = timedSound("Order_Battle_Excellence", 0.4f, order.pauseTime);
}

} // namespace battle::view
