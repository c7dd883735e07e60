// The replay page: plays a recorded KRU battle back from its event log. It
// finds the body (the last replay kept in memory, else the server), has the
// replay reader parse it, shows both formations on a KRU battlefield view
// under the before-replay HUD, and once started lets the executor feed the
// recorded events to the page and the translator under the replay HUD (clock,
// health, five speeds, pause and auras popups) until the log ends.
// Main thread only; the page manager owns the page, the page its executor,
// translator, commander cards, health bars and the default battlefield.
//
// Index: page life, body, playback and controls (BattlePageReplay.cpp); the
// two HUDs, the battle description and the UI effects (BattlePageReplay_hud.cpp).
#pragma once

#include "sources/CommonUI/BasePage.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace battle::proxy {
class BattlefieldReplayTranslator;
}

namespace gameAPI {
class Commander;
}

namespace battle::ui {

class BattleHealthBar;
class KRUBattleCommandersUI;

class BattlePageReplay : public BasePage,
                         public api::LogReplayReader::Listener,
                         public api::ReplayExecutor::Listener {
public:
    static constexpr const char* kPageName = "BattlePageReplay";
    static constexpr int kBattleQueue = api::ReplayExecutor::kBattleQueue;
    static constexpr float kRestartFade = 0.3f;
    // The speeds of the replay HUD's buttons, left to right.
    static constexpr float kSpeeds[] = {0.0f, 0.25f, 0.5f, 1.0f, 2.0f};

    BattlePageReplay();
    ~BattlePageReplay() override;

    // "common_0", "common", "battle", then with a loaded battle the KRU
    // view's background and ability packs, its units' and its orders' packs.
    static std::vector<String> getRequiredPacks();
    // Opens the replay page again from its body look-up.
    static void restartReplay();

    void onBackButtonPressed() override;

    // ---- Replay executor listener
    void onBattleEvent(const BattleEvent& event) override;
    void onReplayFinished() override;
    void onReplaySpeedChanged(float speed) override;
    // ---- Replay reader listener: the page polls the reader's state instead.
    void onReplayLoaded(bool) override {}

    api::ReplayExecutor& getExecutor() { return *mExecutor; }
    KRUBattleCommandersUI* getCommandersUI() const { return mCommandersUI.get(); }
    bool isReplayStarted() const { return mReplayStarted; }

    // The battle description line of a replay; empty for features without one.
    static std::string describeBattle(gameAPI::Feature::Type type, uint32_t battleNumber);

protected:
    int _getAtlasesSet() override;
    gameAPI::context::Mode getContextMode() override;
    UIElement* _createRootElem(const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    String _getPageSound() override { return "Amb_Battle_Loop"; }
    bool _processInputEvent(InputEvent& touch) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

    // A touch no element took; false when the tooltip took it.
    virtual bool _onUnhandledInput(InputEvent& touch);
    virtual void _createBeforeReplayHUD();
    virtual void _createReplayHUD();

    void _loadReplayFromData(const char* data, unsigned size);
    void _startReplay();
    void _openPausePopup();

private:
    void _requestBody();
    void _initBattlefield();
    void _showReplayHUD();
    void _startMarkerPulse();
    void _addChangeHUDPatterns();
    void _updateHUD();
    void _updateArmyPower(int side);
    void _updateAurasAmount();
    void _checkReadiness();
    // The start button's label in place of its loading row.
    static void _showStartLabel(UIElement* content);
    void _showAurasPopup(Team team, bool withListener);
    std::vector<std::shared_ptr<gameAPI::Commander>> _getSquadCommanders(Team team);
    // The speed buttons' row under "BottomButtons".
    void _addSpeedButtons(UIElement* bottom);

    std::unique_ptr<BattleHealthBar> mHealthBars[2];
    bool mReplayStarted = false;
    std::unique_ptr<proxy::BattlefieldReplayTranslator> mTranslator;
    std::unique_ptr<api::ReplayExecutor> mExecutor;
    std::unique_ptr<KRUBattleCommandersUI> mCommandersUI;
};

// Registers the page's creator; later calls do nothing.
void registerBattlePageReplay();

namespace testing {
// The refresh clock every replay page shares starts again from 0, as at the
// first page of a run.
void resetReplayRefreshClock();
} // namespace testing

} // namespace battle::ui
