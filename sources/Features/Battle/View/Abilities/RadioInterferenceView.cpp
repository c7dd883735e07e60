#include "sources/Features/Battle/View/Abilities/RadioInterferenceView.h"

#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

namespace battle::view {

using namespace orders;

namespace {
constexpr int kMarkLayer = 9022;
constexpr int kWaveLayer = 11;
} // namespace

RadioInterferenceView::RadioInterferenceView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType RadioInterferenceView::getAbilityType() const {
    return gameAPI::AbilityType::RadioInterference;
}

const std::vector<EffectDescription>& RadioInterferenceView::getEffectDescs() {
    const glm::vec2 offset(0.0f, -10.0f);
    static const std::vector<EffectDescription> list = {
        {Effect::Type::RadioInterferenceDmg, UniParam<128u>(simpleRecord(1.8f, false, offset, true))},
        {Effect::Type::RadioInterferenceHit, UniParam<128u>(simpleRecord(2.34f, false, offset, true))},
        {Effect::Type::RadioInterference, UniParam<128u>(simpleRecord(1.8f, false, offset, true))},
        {Effect::Type::FlashingWaveRadioInterference,
         UniParam<128u>(EffectFlashingWaveRadioInterference::Params{})}};
    return list;
}

void RadioInterferenceView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    const SeveralTargetsOrder order = readSeveralTargets(event);
    hasTargets(order);
    const int marks = getOrderZOrder(kMarkLayer, order.pauseTime);
    // Layer and duration of each template in turn.
    const std::pair<int, float> placements[] = {
        {marks, 0.0f},
        {marks + 1, 0.0f},
        {marks + 2, order.actionTime},
        {getOrderZOrder(kWaveLayer, order.pauseTime), order.actionTime}};
    for (const int32_t uid : order.targetsUIDs) {
        const SquadView* squad = findTarget(uid);
        if (!squad)
            continue;
        for (size_t i = 0; i < std::size(placements); ++i) {
            Effect::DynamicParams placement = place({0.0f, 0.0f}, placements[i].first, 0.0f, order.pauseTime);
            placement.target = squad->getHandle();
            placement.time = placements[i].second;
            stage(getEffectDescs()[i], placement);
        }
    }
    _playSFX("Order_Radio_Interference", 0.0f);
}

} // namespace battle::view
