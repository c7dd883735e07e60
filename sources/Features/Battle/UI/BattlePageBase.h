// The base of every battle mode's page: the six operations the units panel,
// the squad drags and the tutorial's page variants ask of a battle page, on
// top of the page base, and the life every mode's battle shares (its opening,
// stage, view, health bars, finish, restart and release). Pages created by
// the page manager are told apart from the others by this type. Main thread
// only; the page manager owns the pages, a page its translator and health
// bars; the battle UI context is the context module's.
#pragma once

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/View/Audit/field_audit.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace gameAPI {
class EquippedUnitWithState;
class Reward;
} // namespace gameAPI

namespace battle::api {
class Battlefield;
class BattlefieldListener;
struct FinishInfo;
} // namespace battle::api

namespace battle::proxy {
class BattlefieldAPITranslator;
}

namespace battle::view {
class BattlefieldView;
}

namespace battle::ui {

class BattleHealthBar;
class BattleUIContext;

class BattlePageBase : public BasePage {
public:
    BattlePageBase();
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
    // Touches the page's elements did not take go to the mode's own handling.
    bool _processInputEvent(InputEvent& touch) override;
    // A touch no element took; false when it was consumed.
    virtual bool _onUnhandledInput(InputEvent& touch) = 0;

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
    // The back button: the pause popup while the battle runs, the close
    // button's way out before it.
    void _onBackButton(const std::function<void()>& openPause, const std::function<void()>& close);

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
    // The battle's packs let go unless the page is restarting, and the battle
    // UI context destroyed.
    void _releaseBattle();

    BattleUIContext* mUIContext = nullptr;
    std::unique_ptr<proxy::BattlefieldAPITranslator> mTranslator;
    std::unique_ptr<BattleHealthBar> mHealthBars[2];
    view::field_audit::FieldAudit mFieldAudit;
    // The page closes for its own restart: the battle's packs stay.
    bool mRestarting = false;
    // The battle stands paused by a video, not by the player.
    bool mPausedByAd = false;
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
