// The rows of the campaigns and the mode map's other modes: the second and
// faction campaigns, the periodic event, the spies and the idle quests.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/Spies/Api/Spies.h"

#include <algorithm>
#include <cstdint>

namespace notifications_logic::api::possibility_rows {
namespace {

bool campaignSecondCountryStart(uint32_t) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->getCurrentCountry() == 2 && campaign->getCurrentMissionIndex() == 0;
}

// Nothing of the second campaign is passed yet and it is open.
bool campaignSecondAvailable(uint32_t) {
    const campaign_second::api::CampaignSecond* campaign = campaign_second::api::CampaignSecond::get();
    if (!campaign || campaign->getNextMissions().empty())
        return false;
    return campaign->getNextMissions().front().number <= 1 && campaign->isUnlockConditionMet();
}

// An operation of the faction campaign is completed and not yet collected.
bool militaryOperationsAvailable(uint32_t) {
    using Operations = campaign_faction::api::CampaignFactionMilitaryOperations;
    const Operations* operations = Operations::get();
    if (!operations)
        return false;
    for (uint32_t type = 0; type < Operations::kMaxOperations; ++type)
        if (operations->canCollect(Operations::Type(type)))
            return true;
    return false;
}

bool campaignNextDifficulty(uint32_t) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->canGoToNextDifficulty();
}

bool periodicEventRunning(uint32_t) {
    const periodic_event::api::PeriodicEvent* event = periodic_event::api::PeriodicEvent::get();
    return event && event->isMissionInProgress();
}

// A mission runs, or the one before the last unlocked is still open today.
bool periodicEventAttention(uint32_t argument) {
    const periodic_event::api::PeriodicEvent* event = periodic_event::api::PeriodicEvent::get();
    return event && (periodicEventRunning(argument) || event->hasOpenPreviousMission());
}

bool spiesActive(uint32_t) {
    const spies::api::Spies* spies = spies::api::Spies::get();
    if (!spies)
        return false;
    const auto& all = spies->getSpies();
    return std::any_of(all.begin(), all.end(),
                       [](const auto& spy) { return !spy->isDefeated() && spy->getSecondsLeft() > 0; });
}

bool idleQuestsReward(uint32_t) {
    const idle_quests::api::IdleQuestsLogic* quests = idle_quests::api::IdleQuestsLogic::get();
    return quests && quests->hasCompletedQuests();
}

} // namespace

void setCampaignRows(Table& rows) {
    rows[CampaignSecondCountryStart] = &campaignSecondCountryStart;
    rows[SpiesActive] = &spiesActive;
    rows[CampaignSecondAvailable] = &campaignSecondAvailable;
    rows[PeriodicEventNew] = [](uint32_t) {
        return isUnlockedAndNew(periodic_event::api::PeriodicEvent::get());
    };
    rows[PeriodicEventRunning] = &periodicEventRunning;
    rows[PeriodicEventAttention] = &periodicEventAttention;
    rows[IdleQuestsReward] = &idleQuestsReward;
    // New quests, not a new list with none to show.
    rows[IdleQuestsNew] = [](uint32_t) {
        const idle_quests::api::IdleQuestsLogic* quests = idle_quests::api::IdleQuestsLogic::get();
        return isUnlockedAndNew(quests) && !quests->getQuests().empty();
    };
    rows[CampaignFactionNew] = [](uint32_t) {
        return isUnlockedAndNew(campaign_faction::api::CampaignFaction::get());
    };
    rows[CampaignNextDifficulty] = &campaignNextDifficulty;
    rows[MilitaryOperationsAvailable] = &militaryOperationsAvailable;
}

} // namespace notifications_logic::api::possibility_rows
