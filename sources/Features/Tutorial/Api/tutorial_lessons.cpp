// The lesson a won battle leads to, and the end of a won battle lesson, kept
// with the tutorial's protocol: the lesson's last step moves the tutorial on
// to the step after it and reports it to the server at once, so the next game
// entry does not start the lesson over.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Tutorial/Api/tutorial_logic_protocol.h"

#include <array>
#include <utility>

namespace tutorial_logic::api {
namespace {

// Each battle lesson's global step and the one its victory leads to: the
// opening battles one after another, the fourth to the sandbox, the boss
// battle to the war base's first hint.
constexpr std::array<std::pair<GlobalStepType, GlobalStepType>, 5> kStepAfterWonLesson = {
    {{0, 1}, {1, 2}, {2, 3}, {3, 6}, {8, 14}}};

// The sandbox's battles are the first tutorial country's missions before its
// boss; the one whose win brings the campaign to the boss's mission ends it.
constexpr GlobalStepType kSandboxStep = 6;
constexpr GlobalStepType kBossBattleStep = 8;
constexpr uint32_t kFirstTutorialCountry = 0;
constexpr int32_t kBossMission = 6;

} // namespace

std::optional<GlobalStepType> TutorialLogic::lessonAfterWonBattle() const {
    if (isCompleted())
        return std::nullopt;
    const GlobalStepType step = getGlobalStep();
    if (step == kSandboxStep) {
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        if (campaign && campaign->getCurrentCountry() == kFirstTutorialCountry &&
            campaign->getCurrentMissionIndex() == kBossMission)
            return kBossBattleStep;
        return std::nullopt;
    }
    for (const auto& [lesson, next] : kStepAfterWonLesson)
        if (lesson == step)
            return next;
    return std::nullopt;
}

bool TutorialLogic::finishWonLesson() {
    const std::optional<GlobalStepType> next = lessonAfterWonBattle();
    if (!next)
        return false;
    setGlobalStep(*next);
    setLocalStep(0);
    protocol::action_completeStep(*next);
    gameAPI::protocol::flushUserActions();
    return true;
}

} // namespace tutorial_logic::api
