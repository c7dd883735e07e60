#include "sources/Features/Tutorial/UI/Dialogs/Dialogs_Tutorial.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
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

namespace {

// Under the reward popup's centre, where the collect button's tap lands.
constexpr float kRewardHandDrop = 250.0f;
constexpr float kRewardHandTarget = 10.0f;
constexpr lib::HandAlign kFromTopRight = 3;

// The hands follow whichever dialog or reward popup is on top.
bool handOnFirstButton(const scripts::Operation&) {
    if (!scripts::currentPopup<YesNoDialog_Tutorial>())
        return false;
    lib::addHand(
        [] {
            const YesNoDialog_Tutorial* dialog = scripts::currentPopup<YesNoDialog_Tutorial>();
            return lib::getRect(dialog ? dialog->getButton(0) : nullptr);
        },
        kFromTopRight, false, -1);
    return true;
}

bool handUnderReward(const scripts::Operation&) {
    if (!scripts::currentPopup<RewardPopup_Tutorial>())
        return false;
    lib::addHand(
        [] {
            const RewardPopup_Tutorial* popup = scripts::currentPopup<RewardPopup_Tutorial>();
            if (!popup)
                return lib::RectF{};
            const lib::RectF root = lib::getRect(popup->getRoot());
            return lib::RectF{root.x + root.w * 0.5f, root.y + root.h * 0.5f + kRewardHandDrop,
                              kRewardHandTarget, kRewardHandTarget};
        },
        kFromTopRight, false, -1);
    return true;
}

// What the single-arena lesson's rows point at on these popups.
void registerLessonLookups() {
    scripts::setLookup(
        "yesNoDialog.firstButton",
        scripts::lookupOn<YesNoDialog_Tutorial>(
            scripts::Where::TopPopup, [](YesNoDialog_Tutorial& dialog) { return dialog.getButton(0); }));
    scripts::setAction("yesNoDialog.firstButtonHand", &handOnFirstButton);
    scripts::setAction("rewardPopup.hand", &handUnderReward);
}

} // namespace

void registerDialogs() {
    registerLessonLookups();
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

// The lesson's hand points into the dialog: it goes with it, also when no
// reward follows (a dialog of another feature's met the lesson waiting).
void YesNoDialog_Tutorial::_onClose() {
    YesNoDialog::_onClose();
    if (isAt(kArenaLesson, kDialogShown))
        lib::clearAll();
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
