// The KRU battle page: the battlefield and its view are made when the page
// shows, the player arranges team 0 in the before-battle HUD, starts the
// battle through the HUD change, watches it on the battle HUD (clock, both
// armies' health, pause, speed and auto-cast), may pause, leave or restart
// it, and hands the finish to the battle UI context. Main thread only; the
// page manager owns the page, the page its panels, translator, health bars,
// battlefield and view, the battle UI context is the context module's.
//
// Index: page life and listener (KRUBattlePage.cpp); before-battle HUD,
// start and battle HUD (KRUBattlePage_hud.cpp).
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/Battle/UI/ButtonSpeedUp.h"

#include <functional>
#include <memory>

namespace battle::ui {

class BattlePageUnits;
class KRUBattleCommandersUI;

class KRUBattlePage : public BattlePageBase {
public:
    static constexpr const char* kPageName = "KRUBattlePage";

    KRUBattlePage();

    // The packs the page needs for the current battle: the common packs, and
    // with a battle loaded the KRU view's; sorted, no repeats then.
    static std::vector<String> getRequiredPacks();

    // ---- Battlefield listener
    void onUpdateUnits() override;

    // Rewards collected in popups over the page fly to its close button.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;

    // ---- Battle page base
    void _onArmyChanged(battle::Team team) override;
    int getModeType() override { return 0; }

    KRUBattleCommandersUI* getCommandersUI() const { return mCommandersUI.get(); }

protected:
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;

    virtual void _createBeforeBattleHUD();
    void _createBattleHUD() override;
    // A battle without the player's choices starts by itself.
    virtual bool _isAutoBattle() { return false; }
    virtual bool _hasFormations() { return true; }
    virtual bool _canPause() { return true; }
    virtual void _createStartButton();
    // True when the page itself leaves the battle.
    virtual bool _onLeaveBattle() { return false; }
    void _onCloseButton() override;
    virtual void _startBattle();
    virtual BattlePageUnits* _createUnitsPanel();
    virtual KRUBattleCommandersUI* _createCommandersUI();

    void _openPausePopup() override;
    // The leave of the close button and the pause popup's quit: the battle
    // is given up, then the leave hook or the way back from the battle.
    void _leave();
    // The before-battle HUD's one-tap army choice.
    void _autoSelect();

private:
    void _initBattle(bool withView);
    void _writeArmyPower(battle::Team team);
    void _showAurasPopup(battle::Team team, bool pause);
    // The pause popup's restart; the VIP toast when refused.
    void _restart();
    void _onHUDHidden();
    void _onHUDShown();

    ButtonSpeedUp mSpeedUp{true};
    Timer::Owner mAutoStartTimer;
    std::shared_ptr<std::function<void(bool)>> mAdCallback;
    // Seconds towards the next once-a-second refresh.
    float mRefreshClock = 0.0f;
};

// The creator of the KRU page or of a page made on it.
template <class T> using KRUBattlePageCreator = BattlePageCreator<T>;

// Registers the page's creator; later calls do nothing.
void registerKRUBattlePage();

} // namespace battle::ui
