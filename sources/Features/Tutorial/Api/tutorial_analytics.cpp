#include "sources/Features/Tutorial/Api/tutorial_analytics.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace tutorial_logic::api::analytics {
namespace {

constexpr unsigned short kLocalStepChanged = 279;
constexpr unsigned short kLastPoint = 291;
// The upgrade lesson asks for at most this many taps.
constexpr int kMostUpgradeTaps = 3;

// The completion, once per player save: kept in the tutorial's saved data.
void logCompletion(TutorialLogic& tutorial) {
    constexpr const char* kCompleted = "tutorial_complete";
    if (tutorial.getSavedData(kCompleted).getBool(false))
        return;
    tutorial.setSavedData(true, kCompleted);
    game_analytics::logEvent(kCompleted, "");
}

void onPoint(unsigned short id, void* param) {
    std::string params = "event|" + std::to_string(id);
    if (id == event::number(game_event::Id::TutorialUpgradeTapsLeft)) {
        const int left = event::payload<game_event::Id::TutorialUpgradeTapsLeft>(param);
        params += "|taps_left|" + std::to_string(std::clamp(left, 0, kMostUpgradeTaps));
    }
    game_analytics::logEvent("tutorial_point", params);
}

std::unique_ptr<event::SmartListener>& listener() {
    static std::unique_ptr<event::SmartListener> instance;
    return instance;
}

} // namespace

void reportStep() {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial)
        return;
    const GlobalStepType global = tutorial->getGlobalStep();
    if (game_analytics::markTutorialStarted())
        game_analytics::logEvent("tutorial_begin", "");
    if (global != kNoGlobalStep)
        game_analytics::logEvent("tutorial_step",
                                 "global_step|" + globalStepName(global) + "|local_step|" +
                                     localStepName(global, uint32_t(tutorial->getLocalStep())));
    if (tutorial->isCompleted())
        logCompletion(*tutorial);
}

void install(bool install) {
    listener().reset();
    if (!install)
        return;
    listener() = std::make_unique<event::SmartListener>();
    listener()->regEvent(kLocalStepChanged, [](void*) { reportStep(); });
    for (unsigned short id = kLocalStepChanged + 1; id <= kLastPoint; ++id)
        listener()->regEvent(id, [id](void* param) { onPoint(id, param); });
}

} // namespace tutorial_logic::api::analytics
