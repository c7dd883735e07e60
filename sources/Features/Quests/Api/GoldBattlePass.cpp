#include "sources/Features/Quests/Api/GoldBattlePass.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"

namespace battle_pass::api {

GoldBattlePass* GoldBattlePass::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<GoldBattlePass*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void GoldBattlePass::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new GoldBattlePass; } : nullptr);
}

GoldBattlePass::GoldBattlePass() : BattlePass(String("kru_battlepass_gold_1")) {}

const proto_vantor::BattlePass&
GoldBattlePass::_message(const proto_vantor::OwnerEnterResponse& response) const {
    return response.gold_battle_pass();
}
} // namespace battle_pass::api
