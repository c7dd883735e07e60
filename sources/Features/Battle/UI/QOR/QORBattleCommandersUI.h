// The commanders panel of the trench assault's battle HUD: the shared
// commander cards and enemy stack with this mode's sizes, in a row right of
// the spawn strip over its own dark panel, and a toast when a tapped order
// finds no target. No panel at all when the player brings no commanders.
// Main thread only; the page owns the panel, the elements are its tree's.
#pragma once

#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"

namespace battle::ui {

class QORBattleCommandersUI : public KRUBattleCommandersUI {
public:
    static const CardLook kQORLook;

    explicit QORBattleCommandersUI(BasePage* page);

    void createBattleHUD(const gameAPI::Squad* squad) override;

protected:
    UIElement* _createPanel(UIElement* content) override;
    void _onOrderRefused() override;
};

} // namespace battle::ui
