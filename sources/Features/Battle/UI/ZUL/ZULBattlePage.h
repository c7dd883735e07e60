// The base defence battle page: the grid battlefield and its view are made
// when the page shows, the player places units and reads the mission reward
// in the before-battle HUD, starts once enough units stand (behind a veil
// while their packs load), then spawns units for battle points, drags squads
// to move or merge them, watches the headquarters bar and the wave counter
// and gets idle hints; pause, leave, restart and the finish go through the
// battle UI context. Main thread only; the page manager owns the page, the
// page its units panel, squad drag, translator, health bar, hint, battlefield
// and view; the battle UI context is the context module's.
//
// Index: page life and listener (ZULBattlePage.cpp); before-battle HUD,
// effects and the start (ZULBattlePage_start.cpp); battle HUD, spawning, the
// headquarters flash and hints (ZULBattlePage_battle.cpp).
#pragma once

#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/Battle/UI/ButtonSpeedUp.h"
#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

class UIAffectorsWrapper;

namespace battle::api {
class ZULGridSlot;
}

namespace battle::ui {

class ZULSquadDrag;

class ZULBattlePage : public BattlePageBase, public view::ZULPageState {
public:
    static constexpr const char* kPageName = "ZULBattlePage";

    ZULBattlePage();
    ~ZULBattlePage() override;

    // "common_0", "common", "battle", "base_defense", then with a battle
    // loaded the view's packs for its grid units and for the battle.
    static std::vector<String> getRequiredPacks();

    // ---- Battlefield listener
    void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) override;
    void onUpdateUnits() override;
    // A unit of the battle died (health 0).
    void zul_onUnitChanged(int uid) override;
    void zul_onDamageHQ() override;

    // ---- Battle page base
    // The team's power in "__content.ArmyPower_<team>.Value"; the enemy's
    // times "enemy_power_coef".
    void _onArmyChanged(battle::Team team) override;
    int getModeType() override { return 2; }

    // ---- What the grid view asks
    bool isDraggingUnit() const override;
    UIElement* getPageRoot() const override { return getRoot(); }

    // ---- What the tutorial's page variant uses
    // "__content.SpawnButton" shown again if hide reason 0 hid it; null after
    // a report without it.
    UIElement* getSpawnButton();
    void removeHint();
    // The first two player cells in list order whose units can merge.
    bool findMergePair(api::ZULGridSlot*& first, api::ZULGridSlot*& second) const;
    // A cell's centre on the screen at the field's view scale, where hands point.
    static glm::vec2 cellOnScreen(const api::ZULGridSlot& slot, float viewScale);

    ZULSquadDrag* getDragHandler() const { return mDragHandler.get(); }
    bool isHintEnabled() const { return mHintEnabled; }
    UIElement* getHint() const { return mHint; }
    float getIdleTime() const { return mIdleTime; }
    UIElement* getLoadingVeil() const { return mLoadingVeil.element(); }

protected:
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;

    virtual void _createBeforeBattleHUD();
    virtual void _createStartButton();
    virtual void _createRewardBlock(UIElement* content);
    void _createBattleHUD() override;
    virtual void _initChangeHUDEffect();
    void _onCloseButton() override;
    virtual void _startBattle();
    virtual void _showHint();
    // A touch that begins or ends takes the hint away, whoever takes it;
    // the units panel, then the squad drag have the rest.
    bool _onUnhandledInput(InputEvent& touch) override;

    void _openPausePopup() override;
    void _updateWaveCounter();
    void _updateSpawnButton();

private:
    void _initBattlefield(bool withView);
    void _waitUnitsLoading() override;
    // The HUD change's end: the battle on.
    void _beginBattle();
    void _onSpawnClick();
    void _leave();
    void _restart();

    std::unique_ptr<ZULSquadDrag> mDragHandler;
    ButtonSpeedUp mSpeedUpButton{true};
    float mDamageCooldown = 0.0f;
    UIAffectorsWrapper* mUIAW = nullptr;
    float mIdleTime = 0.0f;
    UIElement* mHint = nullptr;
    float mHintDelay = 0.0f;
    bool mHintEnabled = false;
    std::vector<int> mHintUnits;
};

// Registers the page's creator; later calls do nothing.
void registerZULBattlePage();

} // namespace battle::ui
