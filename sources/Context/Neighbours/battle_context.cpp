#include "sources/Context/Neighbours/battle_context.h"

namespace battle::api {
namespace {
bool gLoadResult = true;
} // namespace

BattleContext* BattleContext::get() {
    static BattleContext context;
    return &context;
}

void BattleContext::clear() {
    mFeature = nullptr;
    mAttackContext = {};
}

bool BattleContext::load(gameAPI::AttackingFeature* feature, const AttackContext& context) {
    if (!gLoadResult)
        return false;
    mFeature = feature;
    mAttackContext = context;
    return true;
}

namespace testing {
void setLoadResult(bool result) {
    gLoadResult = result;
}
} // namespace testing

} // namespace battle::api
