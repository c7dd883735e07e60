#include "sources/Features/Tutorial/UI/Dialogs/Dialogs_Tutorial.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui {
namespace {

constexpr api::GlobalStepType kArenaLesson = 24;
constexpr api::GlobalStepType kWarBaseLesson = 25;
// The arena lesson's first moments: the dialog, the reward, the leagues.
constexpr uint32_t kDialogShown = 1, kRewardShown = 2, kRewardClosed = 3;
// The war base lesson's finish-now dialog and its button.
constexpr uint32_t kFinishNowDialog = 5, kFinishNowButton = 6;
// The tutorial analytics' note of a reward popup shown outside the lesson.
constexpr unsigned short kRewardShownEvent = 288;

bool isAt(api::GlobalStepType global, uint32_t local) {
    return steps::getGlobalStep() == global && steps::getLocalStep() == local;
}

} // namespace

void registerDialogs() {
    // The bases' creation kinds.
    static PopupCreator<YesNoDialog_Tutorial> dialog(YesNoDialog_Tutorial::getPageName(), {0, 0});
    static PopupCreator<RewardPopup_Tutorial> reward(RewardPopup_Tutorial::getPageName());
}

// ---- YesNoDialog_Tutorial

UIElement* YesNoDialog_Tutorial::getButton(unsigned int index) const {
    return index < mButtons.size() ? mButtons[index] : nullptr;
}

void YesNoDialog_Tutorial::_onShowAnimFinished() {
    YesNoDialog::_onShowAnimFinished();
    if (isAt(kWarBaseLesson, kFinishNowDialog))
        steps::step({kWarBaseLesson, kFinishNowButton});
    steps::step({kArenaLesson, kDialogShown});
}

bool YesNoDialog_Tutorial::_validateCreationParam(Params& params) {
    lib::clearAll();
    return YesNoDialog::_validateCreationParam(params);
}

UIElement* YesNoDialog_Tutorial::_createButton(const DialogButton& button) {
    UIElement* element = YesNoDialog::_createButton(button);
    if (element)
        mButtons.push_back(element);
    return element;
}

// ---- RewardPopup_Tutorial

void RewardPopup_Tutorial::_onClose() {
    RewardPopup::_onClose();
    if (isAt(kArenaLesson, kRewardShown))
        steps::step({kArenaLesson, kRewardClosed});
}

void RewardPopup_Tutorial::_onShow() {
    RewardPopup::_onShow();
    if (isAt(kArenaLesson, kDialogShown))
        lib::clearAll();
}

void RewardPopup_Tutorial::_onShowAnimFinished() {
    if (isAt(kArenaLesson, kDialogShown))
        steps::step({kArenaLesson, kRewardShown});
    else
        event::sendEvent(kRewardShownEvent);
}

} // namespace tutorial_logic::ui
