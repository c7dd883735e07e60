// What the battle pages hand the pause popup "BattlePausePopup": the quit and
// restart actions and whether the restart is refused now. Any thread may
// build the record; the popup copies the actions it is given.
#pragma once

#include <functional>

namespace battle::ui {

class BattlePausePopup {
public:
    static constexpr const char* kPageName = "BattlePausePopup";

    struct PopupBattleParam {
        std::function<void()> quit;
        std::function<void()> restart;
        bool restartDisabled = false;
    };
};

} // namespace battle::ui
