#include "sources/Features/Tutorial/UI/IdleQuests/StartIdleQuestPopup_Tutorial.h"

#include "sources/Features/Tutorial/UI/tutorial_steps.h"

#include <array>

namespace tutorial_logic::ui {

void registerStartIdleQuestPopup() {
    static PopupCreator<StartIdleQuestPopup_Tutorial> start(StartIdleQuestPopup_Tutorial::getPageName());
}

void StartIdleQuestPopup_Tutorial::_runShowUIEffect() {
    if (!getRoot())
        return;
    const bool started = _startUIEffect(
        "OpenPopup",
        [alive = getLivenessToken(), this] {
            if (alive.expired())
                return;
            _removeScreenshot();
            setInputBlocked(false);
            constexpr api::GlobalStepType kIdleQuestsLesson = 23;
            const std::array<steps::StepInfo, 1> shown{steps::StepInfo{kIdleQuestsLesson, 1}};
            steps::tryStep(shown);
        },
        -1);
    if (started)
        setInputBlocked(true);
}

} // namespace tutorial_logic::ui
