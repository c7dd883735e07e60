#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <utility>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::BattleState;

constexpr int kBattleConfig = 10;
// The battle duration without a "battle_time" in the "battle" config.
constexpr float kDefaultBattleTime = 3600.0f;
// The start of an automatic battle once the view is ready.
constexpr float kAutoStartDelay = 0.3f;
// The ad place and the feature whose battles never show it.
constexpr auto kRatingArena = gameAPI::Feature::Type::RatingArena;

using lib::isStarted;

float battleDuration() {
    if (config::getNum() <= kBattleConfig)
        return kDefaultBattleTime;
    const plist::Elem battle(config::get(kBattleConfig));
    return battle.getElem("battle_time").getFloat(kDefaultBattleTime);
}

constexpr lib::ShowRow kShowRows[] = {
    {"__content.CloseBtn", {0, 50}, 0},
    {"__content.HelpBtn", {0, 50}, 0},
    {"__content.FormationBtn", {0, 50}, 0},
    {"__content.AutoSelectBtn", {0, 50}, 0},
    {"__content.Units.Scroller", {0, -50}, 0},
    {"__content.Units.ScrollerBack", {0, -50}, 0},
    {"__content.Units.UCTabs", {0, -50}, 0},
    {"__content.Units.Tabs", {0, -50}, 0},
    {"__content.Units.CommanderSlots", {0, 50}, 0.1f},
    {"__content.ArmyPower_0", {-50, 0}, 0.3f},
    {"__content.ArmyPower_1", {50, 0}, 0},
    {"__content.PlayerAurasBtn", {-50, 0}, 0.1f},
    {"__content.OpponentAurasBtn", {50, 0}, 0},
    {"__content.EnemyArmyBtn", {50, 0}, 0},
    {"__content.StartBtn", {0, 0}, 0},
};
constexpr lib::Move kHideRows[] = {
    {"__content.CloseBtn", {0, -50}},
    {"__content.HelpBtn", {0, -50}},
    {"__content.FormationBtn", {0, -50}},
    {"__content.AutoSelectBtn", {0, -50}},
    {"__content.VS", {0, -50}},
    {"__content.Units", {0, -50}},
    {"__content.ArmyPower_0", {0, -50}},
    {"__content.ArmyPower_1", {0, -50}},
    {"__content.PlayerAurasBtn", {0, -50}},
    {"__content.OpponentAurasBtn", {0, -50}},
    {"__content.EnemyArmyBtn", {0, -50}},
    {"__content.StartBtn", {0, -50}},
};
constexpr lib::Move kChangeHideRows[] = {
    {"__content.CloseBtn", {0, 0}},     {"__content.HelpBtn", {0, 0}},
    {"__content.FormationBtn", {0, 0}}, {"__content.AutoSelectBtn", {0, 0}},
    {"__content.VS", {0, 0}},           {"__content.Units", {0, -50}},
    {"__content.ArmyPower_0", {0, 0}},  {"__content.ArmyPower_1", {0, 0}},
    {"__content.StartBtn", {0, 0}},     {"__content.EnemyArmyBtn", {0, 0}},
};
constexpr lib::Move kChangeShowRows[] = {
    {"__content.PauseBtn", {0, 0}},       {"__content.AutoBtn", {0, 0}},
    {"__content.2xBtn", {0, 0}},          {"__content.Health_0_Back", {50, 0}},
    {"__content.Health_1_Back", {50, 0}}, {"__content.PlayerName", {50, 0}},
    {"__content.OpponentName", {50, 0}},  {"__content.CommandersUI", {0, 50}},
};
constexpr const char* kChangePopIns[] = {"__content.Time", "__content.AdditionalHeaderParam"};

} // namespace

KRUBattlePage::KRUBattlePage()
    : BattlePageBase({{kShowRows, {}},
                      {kHideRows, {}},
                      {kChangeHideRows, {}},
                      true,
                      {kChangeShowRows, {}},
                      kChangePopIns}) {
    view::KRUBackground::rollVariants();
}

std::vector<String> KRUBattlePage::getRequiredPacks() {
    std::vector<String> packs = lib::kruBattlePacks();
    // Without a battle the common packs keep their order.
    if (!api::BattleContext::get()->isLoaded())
        return packs;
    return view::mode_view::sortedUnique(std::move(packs));
}

// ---- Life

void KRUBattlePage::_onShow() {
    _openBattle(new api::KRUBattlefield(), view::params::kKRU);
    mUnitsPanel.reset(_createUnitsPanel());
    mCommandersUI.reset(_createCommandersUI());
    _showStage([] { return glm::vec2(0.0f, 0.0f); });
    _createBeforeBattleHUD();
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, true);
}

void KRUBattlePage::_initBattle(bool withView) {
    _prepareBattleQueues(true);
    Battlefield* battlefield = Battlefield::getDefaultInstance();
    if (!battlefield)
        return;
    if (!withView) {
        view::destroyBattlefieldView();
        view::setBattlefieldView(new view::KRUBattlefieldView(getRoot()));
        battlefield->addListener(this);
        battlefield->init(nullptr, nullptr, battleDuration());
        return;
    }
    auto* battleView = static_cast<view::KRUBattlefieldView*>(
        _attachBattleView(*battlefield, *this, [this] { return new view::KRUBattlefieldView(getRoot()); }));
    battlefield->init(nullptr, nullptr, battleDuration());
    if (api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
        battleView->getUnitSlotsView()->init(!_isAutoBattle(), slots->getSlots(Team::Left),
                                             slots->getSlots(Team::Right), battleView);
    // Filter 0: every unit.
    mUnitsPanel->_fillCards(units_logic::ui::lib::UnitsFilterType(0));
}

UIElement* KRUBattlePage::getCollectEffectTarget(const gameAPI::RewardItem&, const std::string&) {
    return getRoot() ? getRoot()->findChild("CloseBtn") : nullptr;
}

void KRUBattlePage::_onClose() {
    mUnitsPanel.reset();
    mCommandersUI.reset();
    _endBattle(true);
    _releaseBattle();
}

// ---- Frames

bool KRUBattlePage::_onUpdate(float dt) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (isStarted(battlefield)) {
        if (UIElement* clock = getRoot()->getChildByPath("__content.Time.Panel.Value"))
            ui_tools::changeText(
                clock, ui_tools::timeToClockString(int64_t(battlefield->getBattleTime()), false).data());
        const api::BattleContext* context = battlefield->getContext();
        const bool ratingArena = context && context->getFeatureType() == kRatingArena;
        if (!ratingArena && battlefield->getState() == BattleState::Running &&
            video_ads::ui::lib::isMegaForceAdDue(true)) {
            mAdCallback = std::make_shared<std::function<void(bool)>>(_adResumer());
            if (video_ads::ui::lib::tryShowMegaForceAd(true, mAdCallback, false)) {
                battlefield->setPaused(true);
                mPausedByAd = battlefield->getState() == BattleState::Paused;
            }
        }
        _updateHealthBars(*battlefield);
        _auditField();
        if (mCommandersUI)
            mCommandersUI->update(dt);
    }
    mRefreshClock += dt;
    if (mRefreshClock > 1.0f) {
        mRefreshClock = 0.0f;
        onUpdateUnits();
    }
    return true;
}

// ---- Army power and auras

void KRUBattlePage::_writeArmyPower(Team team) {
    UIElement* value =
        getRoot() ? getRoot()->getChildByPath(String("__content.ArmyPower_%d.Value", int(team)).data())
                  : nullptr;
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!value || !battlefield)
        return;
    unsigned power = 0;
    if (const api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
        for (const api::BattleUnitSlot& slot : slots->getSlots(team))
            if (const api::BattleUnit* unit = slot.getBattleUnit())
                power += unit->getPower();
    for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(team))
        if (const std::shared_ptr<gameAPI::Commander> commander = slot.getCommander())
            power += commander->getPower(commander->getLevel(), commander->getTier());
    ui_tools::changeText(value, ui_tools::numberToString(power, true).data());
}

void KRUBattlePage::_onArmyChanged(Team team) {
    _writeArmyPower(team);
    _updateAurasAmounts();
}

// ---- Battlefield listener

void KRUBattlePage::onUpdateUnits() {
    if (!_refreshArmies())
        return;
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    const bool ready = battleView && battleView->isLoaded();
    if (UIElement* start = getRoot() ? getRoot()->getChildByPath("__content.StartBtn") : nullptr)
        start->setDisabled(!ready, true);
    if (ready && _isAutoBattle())
        mAutoStartTimer = VantorTimer::create([this] { _startBattle(); }, false, "", kAutoStartDelay);
}

// ---- Popups, back button, leaving and restarting

void KRUBattlePage::_openPausePopup() {
    _showPausePopup([this] { _leave(); }, [this] { _restart(); });
}

void KRUBattlePage::_leave() {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->surrender();
    if (!_onLeaveBattle())
        page_context::goBackFromBattle(0, false);
}

void KRUBattlePage::_restart() {
    if (_mayRestart())
        _reopenForRestart(int(mMode));
}

void KRUBattlePage::_onCloseButton() {
    if (mUIContext)
        mUIContext->closeBeforeBattle([this] { _leave(); });
}

// ---- The panels

BattlePageUnits* KRUBattlePage::_createUnitsPanel() {
    return new BattlePageUnits(this);
}

KRUBattleCommandersUI* KRUBattlePage::_createCommandersUI() {
    return new KRUBattleCommandersUI(this);
}

void registerKRUBattlePage() {
    static KRUBattlePageCreator<KRUBattlePage> creator;
}

} // namespace battle::ui
