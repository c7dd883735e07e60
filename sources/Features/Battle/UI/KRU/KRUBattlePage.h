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

class KRUBattlePage : public BattlePageBase, public battle::api::BattlefieldListener {
public:
    using ParamTypes = PageParamTypes<gameAPI::context::Mode>;
    static constexpr const char* kPageName = "KRUBattlePage";
    // The battle logic's queues, made by the page and removed when it closes.
    static constexpr int kBattleQueue = api::Battlefield::kBattleQueue;
    static constexpr int kPauseQueue = api::Battlefield::kPauseQueue;
    // The battle duration without a "battle_time" in the "battle" config.
    static constexpr float kDefaultBattleTime = 3600.0f;
    // The start of an automatic battle once the view is ready.
    static constexpr float kAutoStartDelay = 0.3f;
    // The in-game toasts held back while a battle page is open.
    static constexpr int kBattleToasts = 1;

    KRUBattlePage();
    ~KRUBattlePage() override;

    // The packs the page needs for the current battle: the common packs, and
    // with a battle loaded the KRU view's; sorted, no repeats then.
    static std::vector<String> getRequiredPacks();

    void onBackButtonPressed() override;

    // ---- Battlefield listener
    void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) override;
    void onUnitDeath() override;
    void onUpdateUnits() override;
    void onUpdateCommanders() override;
    void onCommanderBonus(int commanderUid, float progress) override;

    // ---- Battle page base
    void _onArmyChanged(battle::Team team) override;
    int getModeType() override { return 0; }

    gameAPI::context::Mode getMode() const { return mMode; }
    bool isBattleStarted() const { return mBattleStarted; }
    BattlePageUnits* getUnitsPanel() const { return mUnits.get(); }
    KRUBattleCommandersUI* getCommandersUI() const { return mCommandersUI.get(); }

protected:
    int _getAtlasesSet() override;
    gameAPI::context::Mode getContextMode() override;
    UIElement* _createRootElem(const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    String _getPageSound() override { return "Amb_Battle_Loop"; }
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

    bool _onUnhandledInput(InputEvent& touch) override;
    virtual void _createBeforeBattleHUD();
    virtual void _createBattleHUD();
    // A battle without the player's choices starts by itself.
    virtual bool _isAutoBattle() { return false; }
    virtual bool _hasFormations() { return true; }
    virtual bool _canPause() { return true; }
    virtual void _createStartButton();
    // True when the page itself leaves the battle.
    virtual bool _onLeaveBattle() { return false; }
    virtual void _onCloseButton();
    virtual void _startBattle();
    virtual BattlePageUnits* _createUnitsPanel();
    virtual KRUBattleCommandersUI* _createCommandersUI();

    void _openPausePopup();
    // The leave of the close button and the pause popup's quit: the battle
    // is given up, then the leave hook or the way back from the battle.
    void _leave();
    // The before-battle HUD's one-tap army choice.
    void _autoSelect();

private:
    void _initBattle(bool withView);
    void _writeArmyPower(battle::Team team);
    void _writeAuraCounters();
    void _showAurasPopup(battle::Team team, bool pause);
    // The pause popup's restart; the VIP toast when refused.
    void _restart();
    void _onHUDHidden();
    void _onHUDShown();
    void _addChangeHUDPatterns();

    std::unique_ptr<BattlePageUnits> mUnits;
    std::unique_ptr<KRUBattleCommandersUI> mCommandersUI;
    gameAPI::context::Mode mMode = gameAPI::context::Mode::Num;
    ButtonSpeedUp mSpeedUp{true};
    bool mBattleStarted = false;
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
