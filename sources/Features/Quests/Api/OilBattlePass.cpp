#include "sources/Features/Quests/Api/OilBattlePass.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"

namespace battle_pass::api {

OilBattlePass* OilBattlePass::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<OilBattlePass*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void OilBattlePass::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new OilBattlePass; } : nullptr);
}

OilBattlePass::OilBattlePass() : BattlePass(String("vozidireri")) {}

const proto_vantor::BattlePass&
OilBattlePass::_message(const proto_vantor::OwnerEnterResponse& response) const {
    return response.oil_battle_pass();
}

bool OilBattlePass::isActive() const {
    if (!BattlePass::isActive())
        return false;
    const gameAPI::Feature* periodicEvent = gameAPI::context::getFeatureByType(Type::PeriodicEvent);
    return periodicEvent && periodicEvent->isUnlockConditionMet();
}
} // namespace battle_pass::api
