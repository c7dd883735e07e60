#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <memory>

namespace campaign_faction::api {
namespace {

std::unique_ptr<CampaignFaction>& instance() {
    static std::unique_ptr<CampaignFaction> feature;
    return feature;
}

} // namespace

CampaignFaction* CampaignFaction::get() {
    return instance().get();
}

CampaignFactionMissions* CampaignFaction::getMissionsLogic(int index) {
    // clang-format off
    if (!(index >= 0 && index < kFactions) &&
        !TOLMAR_SOFT_ASSERT(!"Fail to " "index >= 0 && index < ARR_SZ(mCampaignFactionMissionsLogic)"" !!!"))
        index = 0;
    // clang-format on
    return &mMissions[size_t(index)];
}

CampaignFaction* CampaignFaction::testing::create() {
    instance() = std::make_unique<CampaignFaction>();
    return get();
}

void CampaignFaction::testing::remove() {
    instance().reset();
}

} // namespace campaign_faction::api
