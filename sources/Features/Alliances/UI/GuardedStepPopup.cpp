#include "sources/Features/Alliances/UI/GuardedStepPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cmath>
#include <string>

namespace alliances::ui {
namespace {

constexpr glm::vec2 kButtonPos{0.0f, 58.0f};

} // namespace

void GuardedStepPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create(ui_lib::skin::kSmall, glm::vec2(0.0f, 5.0f), 2));
    _createScreenBtn([] {});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, mTitleKey));
    _createContent(paper);
    ui_tools::popParent();
    _createCountdownConfirm();
    ui_tools::clearParents();
}

bool GuardedStepPopup::_onUpdate(float dt) {
    if (mDelay <= 0.0f)
        return true;
    mDelay -= dt;
    if (mDelay <= 0.0f) {
        _revealConfirm();
        return true;
    }
    const std::string seconds = std::to_string(int(std::ceil(mDelay)));
    mCountdownText->getProp<UIPLocalizable>()->setKeyAndParams("IDS_COMMON_TIME_SEC",
                                                               {{"&num", seconds, nullptr, false}});
    return true;
}

void GuardedStepPopup::_createCountdownConfirm() {
    mConfirmButton = ui_tools::placeInParent(ui_lib::button::createColor3(
        mConfirmKey,
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onConfirm();
        },
        kButtonPos));
    ui_tools::setAlign(mConfirmButton, 7);
    mConfirmButton->setVisible(false);

    mCountdownPanel =
        ui_tools::placeInParent(ui_lib::empty::create("button_normal_panel", glm::vec2(0.0f), kButtonPos));
    ui_tools::setAlign(mCountdownPanel, 7);
    UIElement* background = ui_lib::image::create("button_normal_bkg", glm::vec2(0.0f, 2.0f));
    background->setZOrder(-1);
    mCountdownPanel->addChild(background);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    mCountdownText =
        ui_lib::text::create("Countdown", "5 sec.", glm::vec2(180.0f, -1.0f), style, glm::vec2(0.0f), true);
    mCountdownPanel->addChild(mCountdownText);

    mDelay = float(api::Alliances::getLeavingButtonDelay());
    // Without a delay nothing would ever count down to reveal the button.
    if (mDelay <= 0.0f)
        _revealConfirm();
}

void GuardedStepPopup::_revealConfirm() {
    mCountdownPanel->setVisible(false);
    mConfirmButton->setVisible(true);
}

} // namespace alliances::ui
