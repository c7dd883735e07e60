// The tutorial's progress that the server hears of, kept with its protocol:
// reported steps, completion, the skip and the mini tutorials.
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/Api/tutorial_logic_protocol.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"

namespace tutorial_logic::api {
namespace {

// The analytics service the completion goes to.
constexpr int kCompletionAnalytics = 1;

} // namespace

void TutorialLogic::setGlobalStep(GlobalStepType step, bool report) {
    setGlobalStep(step);
    if (report)
        reportGlobalStep(step);
}

void TutorialLogic::reportGlobalStep(GlobalStepType step) const {
    protocol::action_completeStep(step);
}

void TutorialLogic::complete() {
    if (mCompleted)
        return;
    mCompleted = true;
    platform::logAnalyticsEvent(kCompletionAnalytics, "tutorial_completed", "");
}

void TutorialLogic::skipTutorial(bool isDebug, GlobalStepType step, int32_t localStep) {
    complete();
    protocol::action_skipTutorial(isDebug, step, localStep);
}

void TutorialLogic::completeMiniTutorial(int kind) {
    if (kind < 0 || kind >= kMiniTutorialNum) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "MiniTutorialType"
                                " enum value!!!",
                               "value '%d'", kind);
        return;
    }
    setMiniTutorialCompleted(kind, true);
    if (kind != int(MiniTutorialType::WarBase))
        protocol::action_completeMiniTutorial(miniTutorialToProto(kind));
}

} // namespace tutorial_logic::api
