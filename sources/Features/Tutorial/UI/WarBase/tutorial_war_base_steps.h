// The moments of the war base mini tutorial that its popups ask for, by name.
// Plain values.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_steps.h"

namespace tutorial_logic::ui::war_base_steps {

using api::GlobalStepType;
using steps::StepInfo;

constexpr GlobalStepType kWarBase = 25;

constexpr StepInfo kBuyBuildingInShop{kWarBase, 3};
constexpr StepInfo kSelectBuildingOnMap{kWarBase, 4};
constexpr StepInfo kTapToCollectIcon{kWarBase, 11};
constexpr StepInfo kRewardCollect{kWarBase, 12};
constexpr StepInfo kCollectTapToStoryQuests{kWarBase, 13};
constexpr StepInfo kOpenUpgradePopup{kWarBase, 18};
constexpr StepInfo kTapToUpgradeButton{kWarBase, 19};
constexpr StepInfo kTapToFinishNowButton{kWarBase, 20};
constexpr StepInfo kUpgradeTapToStoryQuests{kWarBase, 21};

// Whether the tutorial stands at that moment now.
inline bool isAt(const StepInfo& step) {
    return steps::getGlobalStep() == step.global && steps::getLocalStep() == step.local;
}

} // namespace tutorial_logic::ui::war_base_steps
