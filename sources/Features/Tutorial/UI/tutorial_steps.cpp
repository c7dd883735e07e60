#include "sources/Features/Tutorial/UI/tutorial_steps.h"

#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"

namespace tutorial_logic::ui::steps {

using api::TutorialLogic;

void startGlobalStep(api::GlobalStepType step, bool report) {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial)
        return;
    tutorial->setGlobalStep(step, report);
    // Set by the VYX fourth battle's page each time it shows.
    const bool wfs = tutorial->getSavedData("wfs").getBool(false);
    tutorial->setLocalStep(
        int(api::firstLocalStep(step, api::GameplayType(tutorial->getGameplayType()), wfs)));
}

void goToGlobalStep(api::GlobalStepType step) {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial)
        return;
    tutorial->setGlobalStep(step, true);
    gameAPI::protocol::flushUserActions();
    startGlobalStep(step, true);
}

} // namespace tutorial_logic::ui::steps
