// The popup "BattlePausePopup" a battle page shows over its paused battle:
// resume closes it, restart and quit hand the page's own actions to the
// battle UI context. Main thread only; the page manager owns the popup, the
// popup its copies of the actions.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <functional>

namespace battle::ui {

class BattleUIContext;

class BattlePausePopup : public PopupPage {
public:
    static constexpr const char* kPageName = "BattlePausePopup";

    // The battle pages' parameter.
    struct PopupBattleParam {
        std::function<void()> quit;
        std::function<void()> restart;
        // The battle may not be restarted now: the button is grey.
        bool restartDisabled = false;
    };
    // The replay page's parameter: its restart is never grey.
    struct PopupReplayParam {
        std::function<void()> quit;
        std::function<void()> restart;
    };

    using ParamTypes = PageParamTypes<PopupBattleParam, PopupReplayParam>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

private:
    std::function<void()> mQuitCallback;
    std::function<void()> mRestartCallback;
    bool mRestartDisabled = false;
    BattleUIContext* mBattleUIContext = nullptr;
};

} // namespace battle::ui
