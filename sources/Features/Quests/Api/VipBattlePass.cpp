#include "sources/Features/Quests/Api/VipBattlePass.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"

namespace battle_pass::api {
namespace {

uint64_t vipPoints() {
    return PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::VipPoints);
}

} // namespace

VipBattlePass* VipBattlePass::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<VipBattlePass*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void VipBattlePass::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new VipBattlePass; } : nullptr);
}

bool VipBattlePass::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::VipBattlePass& message = response.vip_battle_pass();
    const uint64_t curVipPoints = vipPoints();
    const uint64_t bpPoints = message.bp_points();
    const uint64_t atStart = TOLMAR_SOFT_ASSERT(curVipPoints >= bpPoints) ? curVipPoints - bpPoints : 0;
    mVipPointsAtStart = atStart > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(atStart);
    _loadCheckpoints(message.checkpoints());
    _finishLoad(message.start_timestamp(), message.end_timestamp(), message.content().background_url());
    return true;
}

void VipBattlePass::_addPoints(uint32_t count) {
    mVipPointsAtStart = mVipPointsAtStart > count ? mVipPointsAtStart - count : 0;
}

uint32_t VipBattlePass::getPoints() const {
    const uint64_t current = vipPoints();
    const uint64_t gained = current > mVipPointsAtStart ? current - mVipPointsAtStart : 0;
    return gained > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(gained);
}

} // namespace battle_pass::api
