// The end of a won battle lesson, kept with the tutorial's protocol: the
// lesson's last step moves the tutorial on to the step after it and reports
// it to the server at once, so the next game entry does not start the lesson
// over.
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

} // namespace

bool TutorialLogic::finishWonLesson() {
    if (isCompleted())
        return false;
    const GlobalStepType step = getGlobalStep();
    for (const auto& [lesson, next] : kStepAfterWonLesson) {
        if (lesson != step)
            continue;
        setGlobalStep(next);
        setLocalStep(0);
        protocol::action_completeStep(next);
        gameAPI::protocol::flushUserActions();
        return true;
    }
    return false;
}

} // namespace tutorial_logic::api
