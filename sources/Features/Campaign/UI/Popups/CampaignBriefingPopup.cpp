#include "sources/Features/Campaign/UI/Popups/CampaignBriefingPopup.h"

#include "sources/CommonApi/player_gameplay.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Popups/campaign_reward_room.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>

namespace campaign::ui {

namespace {

// The mission to fight; the shared empty one (reported) without a campaign.
const api::Campaign::MissionInfo& currentMission() {
    static const api::Campaign::MissionInfo kNone;
    const api::Campaign* campaign = api::Campaign::get();
    if (!TOLMAR_SOFT_ASSERT(campaign))
        return kNone;
    return campaign->getMissionInfo(campaign->getCurrentMissionIndex());
}

} // namespace

const char* CampaignBriefingPopup::_getTitle(std::vector<UIPLocalizable::FormatParam>& params) {
    if (const api::Campaign* campaign = api::Campaign::get()) {
        const auto country = gameAPI::Country(campaign->getCurrentCountry());
        params.push_back({"&stage_name", localization_tool::getLocalizedName(country), {}, false});
        params.push_back({"&stage",
                          std::to_string(lib::toDisplayStageNumber(campaign->getCurrentStageIndex())),
                          {},
                          false});
        params.push_back({"&mission",
                          std::to_string(lib::toDisplayMissionNumber(
                              country, static_cast<unsigned>(campaign->getCurrentMissionIndex()))),
                          {},
                          false});
    }
    return "IDS_CAMPAIGN_ATTACK_TITLE";
}

std::vector<gameAPI::EquippedUnitWithState> CampaignBriefingPopup::_getEnemyUnits() {
    return currentMission().squad.equippedUnits();
}

std::list<std::shared_ptr<gameAPI::Commander>> CampaignBriefingPopup::_getEnemyCommanders() {
    const int type = gameAPI::player_gameplay::getType();
    if (type == gameAPI::player_gameplay::kZUL || type == gameAPI::player_gameplay::kVYX)
        return {};
    if (type == gameAPI::player_gameplay::kQOR &&
        !commanders_logic::api::CommandersLogic::isTrenchAssaultCommandersEnabled())
        return {};
    const gameAPI::Squad::Commanders& commanders = currentMission().squad.getCommanders();
    return {commanders.begin(), commanders.end()};
}

gameAPI::Reward CampaignBriefingPopup::_getReward() {
    return currentMission().getReward();
}

bool CampaignBriefingPopup::_isBoss() {
    return currentMission().isBoss;
}

void CampaignBriefingPopup::_onAttack() {
    const api::Campaign* campaign = api::Campaign::get();
    if (!campaign || !lib::canTakeMissionReward(campaign->getCurrentMissionIndex(), true))
        return;
    _playAttackConfirmSound();
    page_context::requestAttack(api::Campaign::get());
}

float CampaignBriefingPopup::_getEnemyPowerMultiplier() {
    if (gameAPI::player_gameplay::getType() != gameAPI::player_gameplay::kVYX)
        return 1.0f;
    uint64_t power = 0;
    for (const gameAPI::EquippedUnitWithState& unit : currentMission().squad.equippedUnits())
        power += unit.getUnit().getPower(unit.getUnit().getLevel(), unit.getUnit().getTier());
    return battle::api::VYXBattlefield::getAdaptivePowerCoefficient(
        static_cast<int>(std::min<uint64_t>(power, INT32_MAX)));
}

} // namespace campaign::ui
