// The before-battle army panel of the battle pages, reduced to its frame: the
// operations the pages call as they arrange, start and leave a battle, each
// with nothing to show, and a touch handler that leaves every touch to the
// page. Main thread only; the page owns the panel, the panel the page's
// nothing.
#pragma once

struct InputEvent;

namespace units_logic::ui::lib {
enum class UnitsFilterType : int;
}

namespace battle::ui {

class BattlePageBase;

class BattlePageUnits {
public:
    explicit BattlePageUnits(BattlePageBase* page) : mPage(page) {}
    virtual ~BattlePageUnits() = default;
    BattlePageUnits(const BattlePageUnits&) = delete;
    BattlePageUnits& operator=(const BattlePageUnits&) = delete;

    // The title, tabs and cards of the before-battle HUD.
    void createBeforeBattleHUD() {}
    void updateCommanderSlots() {}
    // True: the touch goes on to the page.
    bool onInput(InputEvent& /*touch*/) { return true; }
    void update(float /*dt*/) {}

    virtual void _onBattleStarted() {}
    void _fillCards(units_logic::ui::lib::UnitsFilterType /*filter*/) {}
    void _updateMarkers() {}
    void _updateNotifications() {}

    BattlePageBase* getPage() const { return mPage; }

private:
    BattlePageBase* mPage;
};

} // namespace battle::ui
