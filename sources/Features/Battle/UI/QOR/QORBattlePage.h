// The trench assault's battle page: the battlefield and its view are made
// when the page shows; before the battle the player fills seven unit slots
// and the commander slots (or lets the page choose), the start completes the
// commanders, waits for the units' packs behind a loading overlay and swaps
// the HUDs; during the battle unit cards are dragged from the spawn strip
// onto the lanes while both headquarters lose health and the commanders'
// orders charge. Pauses, leaving, restarting, forced ads and the finish's
// hand-off to the battle UI context as on every battle page. Main thread
// only; the page manager owns the page, the page its strip, panels,
// translator, health bars, battlefield and view; the battle UI context is
// the context module's.
//
// Index: page life, listener, touches, pause and finish (QORBattlePage.cpp);
// the HUDs, their effects and the start (QORBattlePage_hud.cpp); the
// automatic army choice (QORArmyChoice.h).
#pragma once

#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace battle::ui {

class QORBattleCommandersUI;
class QORUnitsSpawnUI;

class QORBattlePage : public BattlePageBase {
public:
    static constexpr const char* kPageName = "QORBattlePage";

    QORBattlePage();
    ~QORBattlePage() override;

    // "common_0", "common", "battle", "trench" and, with a battle set up,
    // the QOR view's packs for it; sorted, no repeats.
    static std::vector<String> getRequiredPacks();

    // ---- Battlefield listener
    void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) override;
    void onUpdateUnits() override;

    // ---- Battle page base
    bool _onDragInput(InputEvent& touch) override;
    void _onArmyChanged(battle::Team team) override;
    int getModeType() override { return 1; }

    bool isWaitingForStart() const { return mWaitForStartBattle; }
    UIElement* getLoadingOverlay() const { return mLoadingVeil.element(); }
    QORBattleCommandersUI* getCommandersUI() const;
    QORUnitsSpawnUI* getUnitsSpawnUI() const { return mUnitsSpawnUI.get(); }

    // The army choice: every kind's strongest unit (at most seven, by type)
    // unless `commandersOnly`, then the strongest distinct commanders.
    void _autoSelect(bool commandersOnly);
    // Some commander slot is free and the squad has a commander of a name
    // not placed yet.
    bool _hasFreeCommanderChoice() const;

protected:
    // The page base's root, with the spawn strip.
    UIElement* _createRootElem(const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;

    bool _onUnhandledInput(InputEvent& touch) override;
    virtual void _createBeforeBattleHUD();
    void _createBattleHUD() override;
    virtual UIElement* _createStartButton();
    virtual void _onBattleStartFinished() {}
    virtual void _startBattle();

    void _onCloseButton() override;
    void _openPausePopup() override;
    void _updateArmyPower(battle::Team team);

private:
    void _initBattlefield(bool withView);
    // The start with or without the one commander fill of an attempt.
    void _runStart(bool fillCommanders);
    void _waitUnitsLoading() override;
    void _onHUDShown();
    void _showAurasPopup(battle::Team team);
    void _updateAds(api::Battlefield& battlefield);
    void _leave();
    void _restart();
    bool _unitPacksLoaded() const;

    std::unique_ptr<QORUnitsSpawnUI> mUnitsSpawnUI;
    uint32_t mForceAdTrigger = 0;
    std::shared_ptr<std::function<void(bool)>> mForceAdCallback;
    std::shared_ptr<std::function<void(bool)>> mMegaAdCallback;
};

// Registers the page's creator; later calls do nothing.
void registerQORBattlePage();

} // namespace battle::ui
