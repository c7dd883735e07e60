// The moments of the unit upgrade lesson and of the two hint lessons after
// the war base that the units inventory and unit info variants ask for, by
// name. Plain values.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_steps.h"

namespace tutorial_logic::ui::units_steps {

using api::GlobalStepType;
using steps::StepInfo;

using namespace api::global_steps;

// The local steps the variants ask for; the hint lessons number theirs alike.
constexpr uint32_t kInventorySelectCard = 4;
constexpr uint32_t kUnitInfoWaitOpen = 5;
constexpr uint32_t kUnitInfoHelperDialog1 = 6;
constexpr uint32_t kUnitInfoHelperDialog2 = 8;
constexpr uint32_t kUnitInfoCloseButton = 10;
constexpr uint32_t kUnitInfoClose = 11;

} // namespace tutorial_logic::ui::units_steps
