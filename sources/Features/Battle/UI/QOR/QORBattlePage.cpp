#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"
#include "sources/Features/Battle/UI/battle_speed_overrides.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/QOR/QORArmyChoice.h"
#include "sources/Features/Battle/UI/QOR/QORBattleCommandersUI.h"
#include "sources/Features/Battle/UI/QOR/QORBattleHelpPopup.h"
#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/QOR/QORBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <utility>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::BattleState;

constexpr int kExperimentsConfig = 27;
// "trench_assault.battle_time" without a value in the experiments.
constexpr float kDefaultBattleTime = 3600.0f;
constexpr auto kRatingArena = gameAPI::Feature::Type::RatingArena;

// Shared by every instance: one refresh per accumulated second.
float gUpdateUnitsTimer = 0.0f;

using lib::isStarted;

float battleDuration() {
    return api::remoteConfig(kExperimentsConfig)
        .getElemByPath("trench_assault.battle_time")
        .getFloat(kDefaultBattleTime);
}

video_ads::api::ForceAdsLogic* forceAds() {
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    return ads ? &ads->getForceAdsLogic() : nullptr;
}

constexpr lib::ShowRow kShowRows[] = {
    {"__content.ArmyPower_0", {-50, 0}, 0.3f},   {"__content.ArmyPower_1", {50, 0}, 0},
    {"__content.EnemyArmyBtn", {50, 0}, 0},      {"__content.PlayerAurasBtn", {-50, 0}, 0.1f},
    {"__content.OpponentAurasBtn", {50, 0}, 0},  {"__content.StartBtn", {0, 0}, 0},
    {"__content.BattleHints.Hint1", {50, 0}, 0}, {"__content.BattleHints.Hint2", {-50, 0}, 0},
};
constexpr lib::Move kHideRows[] = {
    {"__content.ArmyPower_0", {0, -50}},       {"__content.ArmyPower_1", {0, -50}},
    {"__content.EnemyArmyBtn", {0, -50}},      {"__content.PlayerAurasBtn", {0, -50}},
    {"__content.OpponentAurasBtn", {0, -50}},  {"__content.StartBtn", {0, -50}},
    {"__content.BattleHints.Hint1", {-50, 0}}, {"__content.BattleHints.Hint2", {50, 0}},
};
constexpr lib::Move kChangeHideRows[] = {
    {"__content.ArmyPower_0", {0, 0}},       {"__content.ArmyPower_1", {0, 0}},
    {"__content.EnemyArmyBtn", {0, 0}},      {"__content.StartBtn", {0, 0}},
    {"__content.BattleHints.Hint1", {0, 0}}, {"__content.BattleHints.Hint2", {0, 0}},
};
constexpr const char* kChangePopIns[] = {"__content.Time", "__content.AdditionalHeaderParam"};

} // namespace

QORBattlePage::QORBattlePage()
    : BattlePageBase({{lib::kBeforeBattleShowHead, kShowRows},
                      {lib::kBeforeBattleHideHead, kHideRows},
                      {lib::kBeforeBattleChangeHead, kChangeHideRows},
                      true,
                      {lib::kBattleShowHead, {}},
                      kChangePopIns}) {
    if (const video_ads::api::ForceAdsLogic* ads = forceAds())
        mForceAdTrigger = ads->getShowTrigger();
}

QORBattlePage::~QORBattlePage() {
    mForceAdCallback.reset();
    mMegaAdCallback.reset();
}

std::vector<String> QORBattlePage::getRequiredPacks() {
    std::vector<String> packs{"common_0", "common", "battle", "trench"};
    const api::BattleContext* context = api::BattleContext::get();
    if (context->isLoaded()) {
        view::mode_view::append(packs, view::QORBattlefieldView::getBattlePacks(
                                           context, view::mode_view::bonusAbilities(*context)));
        view::mode_view::append(packs, view::QORBattlefieldView::getAvailableUnitsPacks(context));
    }
    return view::mode_view::sortedUnique(std::move(packs));
}

QORBattleCommandersUI* QORBattlePage::getCommandersUI() const {
    return static_cast<QORBattleCommandersUI*>(mCommandersUI.get());
}

// ---- Life

UIElement* QORBattlePage::_createRootElem(const Params& params) {
    UIElement* root = BattlePageBase::_createRootElem(params);
    mUnitsSpawnUI = std::make_unique<QORUnitsSpawnUI>(this);
    return root;
}

void QORBattlePage::_onShow() {
    _openBattle(new api::QORBattlefield(), view::params::kQOR);
    mUnitsPanel = std::make_unique<BattlePageUnits>(this);
    mCommandersUI = std::make_unique<QORBattleCommandersUI>(this);
    _showStage([] { return glm::vec2(0.0f, 0.0f); });
    _createBeforeBattleHUD();
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, true);
}

void QORBattlePage::_initBattlefield(bool withView) {
    _prepareBattleQueues(true);
    if (!TOLMAR_SOFT_ASSERT(withView))
        return;
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!battlefield)
        return;
    _attachBattleView(*battlefield, *this, [this] { return new view::QORBattlefieldView(getRoot()); });
    battlefield->init(nullptr, nullptr, battleDuration());
    // Filter 0: every unit.
    mUnitsPanel->_fillCards(units_logic::ui::lib::UnitsFilterType(0));
}

void QORBattlePage::_onClose() {
    mWaitForStartBattle = false;
    mLoadingVeil.clear();
    mUnitsSpawnUI.reset();
    mUnitsPanel.reset();
    mCommandersUI.reset();
    speed_overrides::clear();
    _endBattle(true);
    if (resource_loader::isAsyncLoading())
        resource_loader::cancelAsyncLoading();
    _releaseBattle();
}

// ---- Frames

bool QORBattlePage::_onUpdate(float dt) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (isStarted(battlefield)) {
        if (UIElement* clock = getRoot()->getChildByPath("__content.Time.Panel.Value"))
            ui_tools::changeText(
                clock, ui_tools::timeToClockString(int64_t(battlefield->getBattleTime()), false).data());
        _updateAds(*battlefield);
        _updateHealthBars(*battlefield);
        _auditField();
        if (mCommandersUI)
            mCommandersUI->update(dt);
    }
    gUpdateUnitsTimer += dt;
    if (gUpdateUnitsTimer > 1.0f) {
        gUpdateUnitsTimer = 0.0f;
        onUpdateUnits();
    }
    if (mUnitsSpawnUI)
        mUnitsSpawnUI->updateCooldowns();
    return true;
}

void QORBattlePage::_updateAds(Battlefield& battlefield) {
    // An ad never opens over the player's own pause, nor after the finish.
    if (battlefield.getState() != BattleState::Running)
        return;
    const std::function<void(bool)> resumeOwnPause = _adResumer();
    if (mForceAdTrigger != 0 && battlefield.getTimeLeft() > float(mForceAdTrigger)) {
        video_ads::api::ForceAdsLogic* ads = forceAds();
        if (ads && ads->getShowState() == video_ads::api::Error::Ok) {
            mForceAdCallback = std::make_shared<std::function<void(bool)>>(resumeOwnPause);
            if (ads->show(mForceAdCallback)) {
                battlefield.setPaused(true);
                mPausedByAd = battlefield.getState() == BattleState::Paused;
            }
        }
        mForceAdTrigger = 0;
        return;
    }
    const api::BattleContext* context = battlefield.getContext();
    const bool ratingArena = context && context->getFeatureType() == kRatingArena;
    if (ratingArena || !video_ads::ui::lib::isMegaForceAdDue(true))
        return;
    mMegaAdCallback = std::make_shared<std::function<void(bool)>>(resumeOwnPause);
    if (video_ads::ui::lib::tryShowMegaForceAd(true, mMegaAdCallback, false)) {
        battlefield.setPaused(true);
        mPausedByAd = battlefield.getState() == BattleState::Paused;
    }
}

// ---- Battlefield listener

void QORBattlePage::onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) {
    if (mUnitsSpawnUI)
        mUnitsSpawnUI->removeDraggedUnit();
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        battleView->freezeSquadViews();
    _handOverFinish(info, rewards);
}

void QORBattlePage::_onArmyChanged(Team team) {
    _updateArmyPower(team);
    _updateAurasAmounts();
}

bool QORBattlePage::_onDragInput(InputEvent& touch) {
    return mUnitsSpawnUI && mUnitsSpawnUI->onBattlefieldTouch(touch);
}

// ---- The army choice

void QORBattlePage::_autoSelect(bool commandersOnly) {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        qorAutoSelect(*battlefield, api::BattleContext::get()->getSquad(Team::Left), commandersOnly);
}

bool QORBattlePage::_hasFreeCommanderChoice() const {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    return battlefield &&
           qorHasFreeCommanderChoice(*battlefield, api::BattleContext::get()->getSquad(Team::Left));
}

// ---- Popups, back button, leaving and restarting

void QORBattlePage::_openPausePopup() {
    _showPausePopup([this] { _leave(); }, [this] { _restart(); });
}

void QORBattlePage::_leave() {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->surrender();
    page_context::goBackFromBattle(0, false);
}

void QORBattlePage::_restart() {
    if (_mayRestart())
        _reopenForRestart(int(mMode));
}

void QORBattlePage::_onCloseButton() {
    if (mUIContext)
        mUIContext->closeBeforeBattle([this] { _leave(); });
}

// ---- Touches

bool QORBattlePage::_onUnhandledInput(InputEvent& touch) {
    if (BattleUnitTooltip::onTouch(touch))
        return false;
    if (touch.kind == 0) {
        BattleUnitTooltip::hide();
        if (mUnitsSpawnUI)
            mUnitsSpawnUI->onTouchBegan();
    }
    if (mUnitsPanel && !mUnitsPanel->onInput(touch))
        return false;
    if (mUnitsSpawnUI)
        mUnitsSpawnUI->onUnhandledTouch(touch);
    return true;
}

void registerQORBattlePage() {
    static BattlePageCreator<QORBattlePage> creator;
    registerQORBattleHelpPopup();
}

} // namespace battle::ui
