#include "sources/Features/Tutorial/Api/tutorial_logic_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"

namespace tutorial_logic::api::protocol {
namespace {

constexpr int32_t kNoLocalStep = -1;
constexpr GlobalStepType kLastGlobalStep = kNoGlobalStep - 1;

proto_vantor::TutorialActions* tutorialActions() {
    return gameAPI::protocol::createOwnerUserAction()->mutable_tutorial_actions();
}

} // namespace

void action_completeStep(GlobalStepType step) {
    // Converted first, so a report comes before the action exists.
    const proto_vantor::TutorialStep value = globalStepToProto(step);
    tutorialActions()->mutable_complete_tutorial_step()->set_step(static_cast<uint32_t>(value));
}

void action_skipTutorial(bool debug, GlobalStepType globalStep, int32_t localStep) {
    proto_vantor::SkipTutorial* skip = tutorialActions()->mutable_skip_tutorial();
    skip->set_is_debug(debug);
    if (globalStep > kLastGlobalStep || localStep == kNoLocalStep)
        return;
    skip->set_global_step(globalStepToProto(globalStep));
    skip->set_local_step(static_cast<uint32_t>(localStep));
}

void action_completeMiniTutorial(proto_vantor::MiniTutorialType type) {
    tutorialActions()->mutable_complete_mini_tutorial()->set_mini_tutorial_type(type);
}

void action_readBattleHelp() {
    tutorialActions()->mutable_read_battle_help();
}

} // namespace tutorial_logic::api::protocol
