#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattleHelpPopup.h"
#include "sources/Features/Battle/UI/ZUL/ZULSquadDrag.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::BattleState;

// The battle's duration: the grid battle ends by its waves, not its clock.
constexpr float kBattleDuration = 3600.0f;

// The once-a-second refresh counts page time for the whole program.
float gRefreshClock = 0.0f;

using lib::isStarted;

// Enabled while the campaign has not gone past the configured stage and
// mission; without a campaign the player is at its very start.
bool hintEnabled() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const unsigned country = campaign ? campaign->getCurrentCountry() : 0;
    const int mission = campaign ? campaign->getCurrentMissionIndex() : 0;
    return zul_isTutorialHintAllowed(country, unsigned(std::max(mission, 0)));
}

constexpr lib::ShowRow kShowRows[] = {
    {"__content.UnitsTitle", {0, 50}, 0},  {"__content.ArmyPower_0", {-50, 0}, 0.3f},
    {"__content.ArmyPower_1", {50, 0}, 0}, {"__content.StartBtn", {0, 50}, 0},
    {"__content.RewardPanel", {0, 50}, 0}, {"__content.UnitTypes", {0, 0}, 0},
};
constexpr lib::Move kHideRows[] = {
    {"__content.UnitsTitle", {0, -50}},  {"__content.ArmyPower_0", {0, -50}},
    {"__content.ArmyPower_1", {0, -50}}, {"__content.StartBtn", {0, -50}},
    {"__content.RewardPanel", {0, -50}}, {"__content.UnitTypes", {0, 0}},
};
constexpr lib::Move kChangeHideRows[] = {
    {"__content.UnitsTitle", {0, -50}}, {"__content.ArmyPower_0", {0, 0}}, {"__content.ArmyPower_1", {0, 0}},
    {"__content.StartBtn", {0, 0}},     {"__content.RewardPanel", {0, 0}}, {"__content.UnitTypes", {0, 0}},
};
constexpr lib::Move kChangeShowRows[] = {
    {"__content.PauseBtn", {0, 0}},      {"__content.Health_0_Back", {50, 0}},
    {"__content.WaveCounter", {0, -50}}, {"__content.PanelTimer", {0, -50}},
    {"__content.SpawnButton", {0, 50}},
};
constexpr const char* kChangePopIns[] = {"__content.AdditionalHeaderParam"};

} // namespace

ZULBattlePage::ZULBattlePage()
    : BattlePageBase({{lib::kBeforeBattleShowHead, kShowRows},
                      {lib::kBeforeBattleHideHead, kHideRows},
                      {lib::kBeforeBattleChangeHead, kChangeHideRows},
                      false,
                      {kChangeShowRows, {}},
                      kChangePopIns}),
      mHintDelay(zul_getTutorialPlayerInactiveTime()), mHintEnabled(hintEnabled()) {}

ZULBattlePage::~ZULBattlePage() = default;

std::vector<String> ZULBattlePage::getRequiredPacks() {
    std::vector<String> packs{"common_0", "common", "battle", "base_defense"};
    const api::BattleContext* context = api::BattleContext::get();
    if (!context->isLoaded())
        return packs;
    view::mode_view::append(packs, view::ZULBattlefieldView::getUnitPacks(context));
    view::mode_view::append(packs,
                            view::ZULBattlefieldView::getPacks(view::mode_view::bonusAbilities(*context)));
    return packs;
}

bool ZULBattlePage::isDraggingUnit() const {
    return mDragHandler && mDragHandler->isDragging();
}

// ---- Life

void ZULBattlePage::_onShow() {
    _openBattle(new api::ZULBattlefield(), view::params::kZUL);
    mUnitsPanel = std::make_unique<BattlePageUnits>(this);
    _showStage([] { return glm::vec2(0.0f, 0.0f); });
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, true);
    _createBeforeBattleHUD();
}

void ZULBattlePage::_initBattlefield(bool withView) {
    _prepareBattleQueues(false);
    if (!TOLMAR_SOFT_ASSERT(withView))
        return;
    Battlefield* battlefield = Battlefield::getDefaultInstance();
    if (!battlefield)
        return;
    _attachBattleView(*battlefield, *this, [] { return new view::ZULBattlefieldView(); });
    battlefield->init(api::BattleContext::get(), nullptr, kBattleDuration);
    // Filter 0: every unit.
    mUnitsPanel->_fillCards(units_logic::ui::lib::UnitsFilterType(0));
}

void ZULBattlePage::_onClose() {
    UIAffectorsWrapper::destroy(mUIAW);
    mLoadingVeil.clear();
    mUnitsPanel.reset();
    mDragHandler.reset();
    _endBattle(false);
    mHint = nullptr;
    if (resource_loader::isAsyncLoading())
        resource_loader::cancelAsyncLoading();
    // The HUD's pictures come from the battle's own packs: they go before the
    // packs are let go, or the packs' atlases are freed under them.
    if (UIElement* root = getRoot())
        root->removeAllChildren(true);
    _releaseBattle();
}

// ---- Frames

bool ZULBattlePage::_onUpdate(float dt) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (isStarted(battlefield)) {
        // Texts are drawn anew on every write: the clock is written only when
        // it changes. The bar hears the health every frame, so that its back
        // bar follows a drop that came during its catch-up.
        if (UIElement* clock = getRoot()->getChildByPath("__content.PanelTimer.Value")) {
            const String time = ui_tools::timeToClockString(int64_t(battlefield->getTimeLeft()), false);
            if (clock->getProp<UIPText>()->getText() != time.data())
                ui_tools::changeText(clock, time.data());
        }
        _updateHealthBars(*battlefield);
        _auditField();
        _updateWaveCounter();
        _updateSpawnButton();
        if (mHintEnabled) {
            mIdleTime += dt;
            if (mIdleTime > mHintDelay)
                _showHint();
        }
    }
    gRefreshClock += dt;
    if (gRefreshClock > 1.0f) {
        gRefreshClock = 0.0f;
        onUpdateUnits();
    }
    if (mDamageCooldown > 0.0f)
        mDamageCooldown -= dt;
    return true;
}

// ---- Battlefield listener

void ZULBattlePage::onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) {
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        battleView->freezeSquadViews();
    if (mDragHandler)
        mDragHandler->cancel();
    if (_handOverFinish(info, rewards))
        removeHint();
}

void ZULBattlePage::zul_onUnitChanged(int uid) {
    if (mDragHandler)
        mDragHandler->onUnitRemoved(unsigned(uid));
    if (std::find(mHintUnits.begin(), mHintUnits.end(), uid) != mHintUnits.end())
        removeHint();
}

// ---- Popups, back button, leaving and restarting

void ZULBattlePage::_openPausePopup() {
    _showPausePopup([this] { _leave(); }, [this] { _restart(); });
}

void ZULBattlePage::_leave() {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance();
        battlefield && battlefield->isStarted())
        battlefield->surrender();
    page_context::goBackFromBattle(0, false);
}

void ZULBattlePage::_restart() {
    if (!_mayRestart())
        return;
    mBattleStarted = false;
    _reopenForRestart(int(mMode));
}

void ZULBattlePage::_onCloseButton() {
    if (mUIContext)
        mUIContext->closeBeforeBattle([this] { _leave(); });
}

// ---- Touches

bool ZULBattlePage::_onUnhandledInput(InputEvent& touch) {
    if (touch.kind == 0 || touch.kind == 2)
        removeHint();
    if (BattleUnitTooltip::onTouch(touch))
        return false;
    if (touch.kind == 0)
        BattleUnitTooltip::hide();
    if (mUnitsPanel && !mUnitsPanel->onInput(touch))
        return false;
    return mDragHandler ? mDragHandler->onInput(touch) : true;
}

void registerZULBattlePage() {
    static BattlePageCreator<ZULBattlePage> creator;
    registerZULBattleHelpPopup();
}

} // namespace battle::ui
