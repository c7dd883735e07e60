#include "sources/Features/Alliances/Api/Alliances.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"

#include <cstdlib>
#include <memory>

namespace alliances::api {
namespace {

std::unique_ptr<Alliances>& instance() {
    static std::unique_ptr<Alliances> alliances;
    return alliances;
}

} // namespace

Alliances* Alliances::get() {
    return instance().get();
}

bool Alliances::getDiscordUnlockCondition(uint32_t& stage, uint32_t& mission) {
    const plist::Elem record = plist::Elem(config::getNum() > kConfig ? config::get(kConfig) : nullptr)
                                   .getElem("discord_unlock_condition");
    const int configStage = record.getElem("campaign_stage").getInt(0);
    const int configMission = record.getElem("campaign_mission").getInt(-1);
    // Stages count from 1 in the config.
    if (!record.isValid() || configStage < 1 || configMission < 0)
        return false;
    stage = uint32_t(configStage - 1);
    mission = uint32_t(configMission);
    return true;
}

bool Alliances::hasInstanceType() const {
    // Its leading decimal digits; strtol saturates where a plain conversion
    // would overflow.
    return mHasAlliance && std::strtol(mInstanceType.c_str(), nullptr, 10) != 0;
}

Alliances* Alliances::testing::create() {
    instance() = std::make_unique<Alliances>();
    return get();
}

void Alliances::testing::remove() {
    instance().reset();
}

} // namespace alliances::api
