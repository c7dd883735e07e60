// The tutorial's global steps as the protocol numbers them. Any thread; plain
// values.
#pragma once

#include "sources/Context/Features/neighbour_features.h"

namespace proto_vantor {
enum TutorialStep : int;
} // namespace proto_vantor

namespace tutorial_logic::api {

// One higher for the steps 0..26; 0 after a report for any other value (the
// completed tutorial's 27 included).
proto_vantor::TutorialStep globalStepToProto(GlobalStepType step);

} // namespace tutorial_logic::api
