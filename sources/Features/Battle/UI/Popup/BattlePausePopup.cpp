#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"

#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

using Button = ui_lib::button::Color;

constexpr glm::vec2 kSkinSize{416.0f, 393.0f};

} // namespace

bool BattlePausePopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupBattleParam>()) {
        const PopupBattleParam& param = params.getValue<PopupBattleParam>();
        mQuitCallback = param.quit;
        mRestartCallback = param.restart;
        mRestartDisabled = param.restartDisabled;
    } else if (params.holds<PopupReplayParam>()) {
        const PopupReplayParam& param = params.getValue<PopupReplayParam>();
        mQuitCallback = param.quit;
        mRestartCallback = param.restart;
    } else {
        return false;
    }
    mBattleUIContext = BattleUIContext::getInstance();
    return true;
}

void BattlePausePopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create(kSkinSize, glm::vec2(0.0f), 2));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BATTLE_PAUSE_TITLE"));
    const std::weak_ptr<const int> alive = getLivenessToken();
    ui_tools::placeInParent(ui_lib::button::create("ResumeBtn", ui_lib::button::Type::Normal, Button::Color1,
                                                   "IDS_BATTLE_PAUSE_BUTTON_RESUME",
                                                   [this, alive] {
                                                       if (!alive.expired())
                                                           close();
                                                   },
                                                   {0.0f, -60.0f}));
    UIElement* restart = ui_tools::placeInParent(ui_lib::button::create(
        "RestartBtn", ui_lib::button::Type::Normal, Button::Color1, "IDS_BATTLE_PAUSE_BUTTON_RESTART",
        [this, alive] {
            if (!alive.expired() && mBattleUIContext)
                mBattleUIContext->restartFromPause(mRestartCallback);
        },
        {0.0f, 24.0f}));
    if (mRestartDisabled)
        restart->setSaturation(0.0f, true);
    ui_tools::placeInParent(ui_lib::button::create("QuitBtn", ui_lib::button::Type::Normal, Button::Color3,
                                                   "IDS_BATTLE_PAUSE_BUTTON_QUIT",
                                                   [this, alive] {
                                                       if (!alive.expired() && mBattleUIContext)
                                                           mBattleUIContext->quitFromPause(mQuitCallback);
                                                   },
                                                   {0.0f, 109.0f}));
    ui_tools::clearParents();
}

void registerBattlePausePopup() {
    static PopupCreator<BattlePausePopup> battlePausePopup{BattlePausePopup::kPageName, {0, 0}};
}

} // namespace battle::ui
