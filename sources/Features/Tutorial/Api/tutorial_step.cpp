#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include "sources/CommonApi/proto_enum.h"

namespace tutorial_logic::api {

proto_vantor::TutorialStep globalStepToProto(GlobalStepType step) {
    return static_cast<proto_vantor::TutorialStep>(VANTOR_ENUM_TO_PROTO(GlobalStepType, step, kNoGlobalStep));
}

} // namespace tutorial_logic::api
