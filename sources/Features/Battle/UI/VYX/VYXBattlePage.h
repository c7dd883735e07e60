// The VYX battle page: the wave-defence battle is made when the page shows;
// before it the HUD shows both armies' power, the gears and the upgrades
// panel; the start may pass a unit selection screen and a battle hint and
// waits for the unit packs; the battle HUD shows waves, banners, energy, both
// headquarters and the energy video; the page pauses, leaves, restarts,
// interrupts for forced videos and hands the finish to the battle UI context.
// Main thread only; the page manager owns the page, the page its strip, spells
// bar, units panel, translator and health bars, and it makes and destroys the
// battlefield, its view, the unit tooltip and the battle UI context.
//
// Index: page life, listeners, popups, input and camera (VYXBattlePage.cpp);
// before-battle and battle HUDs and banners (VYXBattlePage_hud.cpp); the start
// sequence (VYXBattlePage_start.cpp); pause, leave, finish and advertising
// (VYXBattlePage_finish.cpp); the upgrades panel (VYXBattlePage_upgrades.cpp).
#pragma once

#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/Battle/UI/ButtonSpeedUp.h"
#include "sources/Features/Battle/UI/VYX/VYXButtonSpeedUp.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

class UIAffectorsWrapper;

namespace battle::api {
class VYXBattlefield;
}

namespace shop::api {
class ShopOffer;
}

namespace battle::ui {

class BattleUIContext;
class VYXSpellsUI;
class VYXUnitsSpawnUI;

class VYXBattlePage : public BattlePageBase, public battle::BattleEventListener {
public:
    static constexpr const char* kPageName = "VYXBattlePage";

    // The base upgrades of the panel; the panel has no slot for `BaseHp`.
    enum class UpgradeBaseType : int { Energy = 0, BaseHp = 1, Offer = 2 };

    VYXBattlePage();
    ~VYXBattlePage() override;

    // The packs the page needs: the common ones, with a battle loaded the VYX
    // view's for its abilities and units, and those of the pre-fight
    // advertising units; sorted, no repeats.
    static std::vector<String> getRequiredPacks();
    // The pre-fight advertising ("vyx_pre_fight_screen_ads") is on for this player.
    static bool isPreFightAdsOn();

    // Collected rewards fly to the page's "CloseBtn", wherever it lies.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void onPopupClosed(const std::string& name, const Params& result) override;

    // ---- Battlefield listener
    void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) override;
    void onUpdateUnits() override;
    void vyx_onNotification(vyx_NotificationType type) override;
    void vyx_onNewWave() override;
    void vyx_onUpdateOrders() override;

    // ---- Battle log
    void onBattleEvent(const battle::BattleEvent& event) override;

    // ---- Battle page base
    bool _onDragInput(InputEvent& touch) override;
    void _onArmyChanged(battle::Team team) override;
    int getModeType() override { return 3; }

    // The defeat debriefing's restart: the battle page again, packs kept.
    void _restartBattle();
    void _destroyHelpHand();

    BattleUIContext* getUIContext() const { return mUIContext; }
    VYXUnitsSpawnUI* getUnitsSpawnUI() const { return mUnitsSpawnUI.get(); }
    VYXSpellsUI* getSpellsUI() const { return mSpellsUI.get(); }
    float getCameraOffset() const { return mCameraOffset.x; }
    int getForceAdTrigger() const { return mForceAdTrigger; }
    float getMegaAdTimer() const { return mMegaAdTimer; }

protected:
    // The page base's root, with the spawn strip and the spells bar.
    UIElement* _createRootElem(const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

    bool _onUnhandledInput(InputEvent& touch) override;
    virtual void _createBeforeBattleHUD();
    void _createBattleHUD() override;
    virtual UIElement* _createStartButton();
    virtual void _showRoadsHint();
    virtual void _updateUpgradesPanel(bool inBattle);
    // The unit choice is on screen with its "StartBattleBtn".
    virtual void _onUnitsSelectionShown() {}

    void _recreateBeforeBattlePanel();
    void _createUpgradeBaseItem(UpgradeBaseType type, std::shared_ptr<shop::api::ShopOffer> offer);
    void _updateUpgradeBaseItem(UpgradeBaseType type, bool rebuild,
                                std::shared_ptr<shop::api::ShopOffer> offer);
    void _updateUpgradeBaseItems(bool rebuild);
    void _updateUpgradeArmyItem(gameAPI::Unit::Type type, bool highlight);
    // The item of `type` (Num: none) with its effect, and every locked one.
    void _updateUpgradeArmyItems(gameAPI::Unit::Type type);
    void _updateUpgradeAdsUnitItem();
    void _updateAdsUnitButton();
    std::shared_ptr<shop::api::ShopOffer> _getPreFightShopOffer();
    // The close button's leave with the way back to the page before.
    void _onCloseButton() override { _onCloseButton(false); }
    void _onCloseButton(bool toModeMap);
    void _openPausePopup() override;
    void _startSelectUnitsInBattle();
    void _startBattle();
    void _startBattleImpl();
    void _setCameraOffset(float x);

private:
    void _initBattlefield(bool withView);
    void _updateArmyPower(battle::Team team);
    void _updateGearsValue();
    void _onStartTapped();
    void _goToBase();
    void _addArmyPowerPanels(UIElement* content);
    void _addEnergyPanel(UIElement* content);
    void _updateAdsButton();
    void _onAdsButton();
    void _showAurasPopup(battle::Team team);
    void _startAnim(vyx_NotificationType type, unsigned number);
    void _updateBattleHUD(api::VYXBattlefield& battlefield);
    void _checkAds(api::VYXBattlefield& battlefield, float dt);
    // Pauses the battle for `show`; true when it showed something.
    bool _pauseForAd(api::Battlefield& battlefield, const std::function<bool()>& show);
    bool _hasStrongerNewUnit() const;
    // A hint popup when one is due, with `then` run as it closes.
    bool _showHintIfDue(std::function<void()> then);
    void _initChangeHUDEffects();
    void _waitUnitsLoading() override;
    void _onHUDHidden();
    void _beginBattleHUD();
    void _onBattleHUDShown();
    // The leave of the close button, the back button and the pause's quit.
    void _leave(bool toModeMap);
    void _onRestartFromPause(bool allowed, uint32_t neededVipLevel);
    UIElement* _find(const char* path) const;
    void _buyEnergyLevel();
    void _unlockArmy(gameAPI::Unit::Type type);
    void _startAdsUnitVideo();
    void _onAdsUnitVideo(bool success, float revenue);

    std::unique_ptr<VYXUnitsSpawnUI> mUnitsSpawnUI;
    int mShownEnergy = 0;
    unsigned mShownGears = 0;
    UIElement* mBannerElems[2] = {nullptr, nullptr};
    unsigned mWaveCounter = 1;
    UIElement* mHelpHand = nullptr;
    // The in-battle spawn hand is still due.
    bool mShowSpawnHelp = false;
    bool mMusicStarted = false;
    VYXButtonSpeedUp mSpeedUpButton;
    ButtonSpeedUp mPlainSpeedUpButton{false};
    bool mShopPurchaseSeen = false;
    std::shared_ptr<std::function<void(bool, float)>> mAdsCallback;
    std::shared_ptr<std::function<void(bool, float)>> mAdsUnitCallback;
    int mForceAdTrigger = 0;
    std::shared_ptr<std::function<void(bool)>> mForceAdCallback;
    std::shared_ptr<std::function<void(bool)>> mMegaAdCallback;
    std::vector<std::shared_ptr<gameAPI::Unit>> mInventoryBeforeShop;
    std::unique_ptr<VYXSpellsUI> mSpellsUI;
    std::function<void()> mHintCallback;
    bool mSpawnKindOne = false;
    glm::vec2 mCameraOffset{0.0f, 0.0f};
    glm::vec2 mLastTouch{0.0f, 0.0f};
    bool mDragging = false;
    int mWaveNumber = 0;
    UIElement* mWaveBar = nullptr;
    float mMegaAdTimer = 0.0f;
};

// Registers the page's creator; later calls do nothing.
void registerVYXBattlePage();

} // namespace battle::ui
