#include "sources/Tools/UI/props/UIPButtonLock.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>

namespace ui_p_button_lock {

constexpr int kVyxGameplay = 3;

} // namespace ui_p_button_lock

void UIPButtonLock::lock() {
    mMode = UntilBasicTutorial;
    _updateLockState();
}

void UIPButtonLock::lockUntil(int step) {
    if (step < 0 || step >= kCompletedStep) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "tutorial_logic::api::GlobalStepType"
                                " enum value!!!",
                               "value '%d'", step);
        return;
    }
    mMode = UntilStep;
    mStep = step;
    _updateLockState();
}

void UIPButtonLock::_updateLockState() {
    const auto* tutorial = tutorial_logic::api::TutorialLogic::get();
    const bool completed = !tutorial || tutorial->isCompleted();
    const int step = completed ? kCompletedStep : tutorial->getGlobalStep();
    switch (mMode) {
    case UntilStep:
        mLocked = !completed && step <= mStep;
        break;
    case UntilBasicTutorial:
        mLocked = !completed && !tutorial->isBasicTutorialPassed();
        break;
    default:
        mLocked = false;
        break;
    }
    if (!mLocked)
        return;
    UIElement* elem = getOwner();
    elem->setDisabled(true, true);
    elem->setSaturation(0.0f, true);
    elem->setDisabled(false, false);
    const std::string text = _lockText();
    elem->getProp<UIPButton>()->setClickCallback([text] {
        if (!text.empty())
            InGameNotification::show(text.c_str());
    });
}

std::string UIPButtonLock::_lockText() const {
    unsigned stage = 1;
    unsigned mission = 7;
    if (mMode == UntilStep) {
        if (mStep <= 6) {
            mission = 6;
        } else if (mStep >= 9) {
            stage = 2;
            mission = 5;
        }
    }
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (stage == 1 && mission > 3 && profile && profile->getGameplayType() == ui_p_button_lock::kVyxGameplay)
        mission -= 3;
    char value[32];
    std::snprintf(value, sizeof(value), "%u-%u", stage, mission);
    UIPLocalizable::FormatParam param;
    param.tag = "&value";
    param.value = value;
    return ui_tools::localizeWithParams("IDS_TUTORIAL_NOTIFICATION_LOCKED_BY_CAMPAIGN", {param});
}
