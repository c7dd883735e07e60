// The base of every battle mode's page: the six operations the units panel,
// the squad drags and the tutorial's page variants ask of a battle page, on
// top of the page base, and what every mode's page shares: its mode, atlases
// and sound, the battle's life (its opening, stage, view, health bars,
// finish, restart and release), the back button, the units panel, the
// commanders strip of the modes with one, the aura counters, the HUDs'
// effects and the start's turn to the battle HUD. Pages created
// by the page manager are told apart from the others by this type. Main
// thread only; the page manager owns the pages, a page its translator, health
// bars, units panel and commanders strip; the battle UI context is the
// context module's.
#pragma once

#include "sources/CommonUI/BasePage.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/battle_loading_veil.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/Audit/field_audit.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gameAPI {
class EquippedUnitWithState;
class Reward;
} // namespace gameAPI

namespace battle::proxy {
class BattlefieldAPITranslator;
}

namespace battle::view {
class BattlefieldView;
}

namespace battle::ui {

class BattleHealthBar;
class BattlePageUnits;
class BattleUIContext;
class KRUBattleCommandersUI;

class BattlePageBase : public BasePage, public api::BattlefieldListener {
public:
    using ParamTypes = PageParamTypes<gameAPI::context::Mode>;
    // The battle logic's queues, made by the page and removed when it closes.
    static constexpr int kBattleQueue = api::Battlefield::kBattleQueue;
    static constexpr int kPauseQueue = api::Battlefield::kPauseQueue;
    // The in-game toasts held back while a battle page is open.
    static constexpr int kBattleToasts = 1;

    // What a mode's HUDs show and hide with (tables that outlive the page):
    // the before-battle HUD's staggered show, then the "VS", and its hide by
    // 0.3 s; the HUD change's hide of it by 0.5 s (with the aura buttons'
    // moves when asked) and its show of the battle HUD from 0.5 s with the
    // pop-ins.
    struct HUDEffects {
        lib::RowParts<lib::ShowRow> show;
        lib::RowParts<lib::Move> hide;
        lib::RowParts<lib::Move> changeHide;
        bool changeMovesAuras = false;
        lib::RowParts<lib::Move> changeShow;
        std::span<const char* const> changePopIns;
    };

    // A page without HUD effects.
    BattlePageBase();
    explicit BattlePageBase(const HUDEffects& effects);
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
    // Ignored while input is not allowed; the pause popup while the battle
    // runs, the close button's way out before it.
    void onBackButtonPressed() override;

    // ---- Battlefield listener
    // The finish goes to the debriefing (_handOverFinish).
    void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) override;
    // A death changes the auras: their counters follow.
    void onUnitDeath() override;
    // The units panel's commander slots, markers and notices follow the
    // battle's commanders.
    void onUpdateCommanders() override;
    // An order's charge on the commanders strip.
    void onCommanderBonus(int commanderUid, float progress) override;

    gameAPI::context::Mode getMode() const { return mMode; }
    bool isBattleStarted() const { return mBattleStarted; }
    BattlePageUnits* getUnitsPanel() const { return mUnitsPanel.get(); }

protected:
    int _getAtlasesSet() override;
    gameAPI::context::Mode getContextMode() override;
    // The page's mode from its creation parameter (a wrong one is reported
    // and leaves it invalid) and the battle's toasts held back.
    UIElement* _createRootElem(const Params& params) override;
    String _getPageSound() override { return "Amb_Battle_Loop"; }
    // "ShowHUD" of the before-battle HUD, then _onShowHUDFinished.
    void _initShowUIEffect() override;
    // "HideHUD" of the before-battle HUD; not made once the battle began.
    void _initHideUIEffect() override;
    virtual void _onShowHUDFinished() {}
    // Touches the page's elements did not take go to the mode's own handling.
    bool _processInputEvent(InputEvent& touch) override;
    // A touch no element took; false when it was consumed. The unit tooltip
    // takes its own touches and closes on any other that begins; the units
    // panel has the rest.
    virtual bool _onUnhandledInput(InputEvent& touch);
    virtual void _openPausePopup() = 0;
    virtual void _onCloseButton() = 0;
    virtual void _createBattleHUD() = 0;
    // The start's wait for the units' packs behind the loading veil; none on
    // pages whose start does not wait.
    virtual void _waitUnitsLoading() {}

    // The HUD effects' patterns, each made once a page name.
    void _addShowHUDPattern();
    void _addHideHUDPattern();
    void _addChangeHUDPatterns();
    // The UI effect `name` with input held until it ends, then `then`;
    // without the effect `then` at once.
    void _runHoldingInput(const char* name, std::function<void()> then);
    // The start's first step: the unit tooltip closes; true when the units'
    // packs are in or their wait runs, else the wait begins.
    bool _unitsReadyToStart();
    // The start: the battle counts as started, the before-battle HUD goes
    // under `hideEffect` (at once after a wait, whose veil lifts), then
    // `changeHUD`; the battle music's second part plays.
    void _turnToBattle(const char* hideEffect, std::function<void()> changeHUD);
    // The HUD change's middle: the battle HUD replaces the before-battle one,
    // the units panel hears the start, and "ChangeHUD_Show" runs before `then`.
    void _showBattleHUD(std::function<void()> then);

    // Whether the battle's feature lets it restart now; when not, a toast
    // names the VIP level that would, if there is one.
    static bool _mayRestart();
    // Pauses the battle under the pause popup (as _showPausingPopup), whose
    // restart is grey while the feature refuses it.
    void _showPausePopup(std::function<void()> quit, std::function<void()> restart);
    // Pauses the battle under the popup `name`, which the page hears close;
    // the pause is the player's from then on (mPausedByAd cleared), and a
    // popup that does not show resumes the battle at once.
    void _showPausingPopup(const char* name, const Params& params);
    // The end of a video that paused the battle: the battle resumes while the
    // page stands and the pause is still the video's (mPausedByAd).
    std::function<void(bool)> _adResumer();

    // The battle the page shows: `battlefield` replaces any default one left
    // by a page whose init stopped early, the unit tooltip sits on the page,
    // the mode's view parameters are set, the screen stays lit, and the
    // battle UI context is made afresh (mUIContext).
    void _openBattle(api::Battlefield* battlefield, int viewParams);
    // The page base's show, then what every battle HUD stands on: the camera
    // at `camera()` (again after each screen size change), the sound listener
    // at the origin and an empty "__content" the page's size.
    void _showStage(std::function<glm::vec2()> camera);
    // The battle's queues made, or emptied when a page before left them; the
    // battle queue paused until the battle starts.
    static void _prepareBattleQueues(bool withPauseQueue);
    // The view `makeView` makes, after the previous one is gone, becomes the
    // battle's view; a fresh translator (mTranslator) feeds it and `page`
    // hears the battlefield. The made view is returned.
    view::BattlefieldView* _attachBattleView(api::Battlefield& battlefield, api::BattlefieldListener& page,
                                             const std::function<view::BattlefieldView*()>& makeView);
    // Both teams' health bars at their power now.
    void _updateHealthBars(api::Battlefield& battlefield);
    // The field audit's checks of this frame, when the screen audit is on.
    void _auditField();
    // The finish handed to the battle UI context's debriefing after the
    // popups close; a surrender has none, and false is returned.
    bool _handOverFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards);
    // The battle page of `mode` opened again, the battle's packs kept.
    void _reopenForRestart(int mode);
    // The battle's end with the page: the screen may dim again, a lost battle
    // the player did not leave through the debriefing is still sent to its
    // feature, and the translator, view, health bars, queues, unit tooltip
    // and battlefield go.
    void _endBattle(bool withPauseQueue);
    // The battle's toasts shown again, the battle's packs let go unless the
    // page is restarting, and the battle UI context destroyed.
    void _releaseBattle();
    // "PlayerAurasBtn" and "OpponentAurasBtn" count their team's auras.
    void _updateAurasAmounts();
    // Both armies afresh (_onArmyChanged) and, before the battle, the units
    // panel's markers and notices; false once the battle started.
    bool _refreshArmies();

    gameAPI::context::Mode mMode = gameAPI::context::Mode::Num;
    bool mBattleStarted = false;
    // The start waits for the units' packs, or has waited.
    bool mWaitForStartBattle = false;
    lib::LoadingVeil mLoadingVeil;
    std::unique_ptr<BattlePageUnits> mUnitsPanel;
    // The commanders strip of the battle HUD, on the modes with one.
    std::unique_ptr<KRUBattleCommandersUI> mCommandersUI;
    BattleUIContext* mUIContext = nullptr;
    std::unique_ptr<proxy::BattlefieldAPITranslator> mTranslator;
    std::unique_ptr<BattleHealthBar> mHealthBars[2];
    view::field_audit::FieldAudit mFieldAudit;
    // The page closes for its own restart: the battle's packs stay.
    bool mRestarting = false;
    // The battle stands paused by a video, not by the player.
    bool mPausedByAd = false;

private:
    HUDEffects mHUDEffects;
};

// The creator of a battle page or of a page made on one, under the page's
// kPageName: the page's packs for the current battle (its getRequiredPacks)
// are its creation parameter.
template <class T> class BattlePageCreator : public GamePageCreator {
public:
    BattlePageCreator() : GamePageCreator(T::ParamTypes::ids()) { PagePrerequisites::_reg(this); }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new T(); }
    UniParam<128u> getCreationParam() const override { return UniParam<128u>(T::getRequiredPacks()); }

private:
    std::string mName = T::kPageName;
    std::string mCategory;
};

} // namespace battle::ui
