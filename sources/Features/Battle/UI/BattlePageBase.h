// The base of every battle mode's page: the six operations the units panel,
// the squad drags and the tutorial's page variants ask of a battle page, on
// top of the page base. Pages created by the page manager are told apart from
// the others by this type. Main thread only; the page manager owns the pages.
#pragma once

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace gameAPI {
class EquippedUnitWithState;
}

namespace battle::ui {

class BattlePageBase : public BasePage {
public:
    ~BattlePageBase() override;

    // A touch offered by the units panel or a squad drag; true takes it.
    virtual bool _onDragInput(InputEvent& touch);
    // A team's army changed before the battle: its power and aura counters.
    virtual void _onArmyChanged(battle::Team team);
    // Whether the units panel may put `unit` in a slot now (null empties one).
    virtual bool _canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit);
    // 0 every release is a tap, 1 none is, 2 a tap unless the card was swiped.
    virtual int _getCardGestureMode();
    // The page's force-input elements in registration order (null for those
    // not resolved yet).
    virtual std::vector<UIElement*> _collectHUDElements();
    // 0 KRU, 1 QOR, 2 ZUL, 3 VYX.
    virtual int getModeType() = 0;

    // Only the pause and auras popups resume the battle they paused.
    void onPopupClosed(const std::string& name, const Params& result) override;

protected:
    // Whether the battle's feature lets it restart now; when not, a toast
    // names the VIP level that would, if there is one.
    static bool _mayRestart();
    // Pauses the battle under the pause popup, whose restart is grey while
    // the feature refuses it; a popup that does not show resumes it at once.
    void _showPausePopup(std::function<void()> quit, std::function<void()> restart);
};

} // namespace battle::ui
