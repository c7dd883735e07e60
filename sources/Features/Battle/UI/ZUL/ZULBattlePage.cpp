#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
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
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>

namespace battle::ui {

namespace {

using uint = unsigned int;
using api::Battlefield;
using api::BattleState;

constexpr int kBattleAtlases = 2;
constexpr int kDrawOrderContent = 1;

class CreatorZULBattlePage : public GamePageCreator {
public:
    CreatorZULBattlePage() { PagePrerequisites::_reg(this); }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new ZULBattlePage(); }
    UniParam<128u> getCreationParam() const override {
        return UniParam<128u>(ZULBattlePage::getRequiredPacks());
    }

private:
    std::string mName = ZULBattlePage::kPageName;
    std::string mCategory;
};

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

} // namespace

ZULBattlePage::ZULBattlePage()
    : mHintDelay(zul_getTutorialPlayerInactiveTime()), mHintEnabled(hintEnabled()) {}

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

int ZULBattlePage::_getAtlasesSet() {
    return kBattleAtlases;
}

gameAPI::context::Mode ZULBattlePage::getContextMode() {
    return gameAPI::context::Mode::Attack;
}

bool ZULBattlePage::isDraggingUnit() const {
    return mDragHandler && mDragHandler->isDragging();
}

// ---- Life

UIElement* ZULBattlePage::_createRootElem(const Params& params) {
    if (params.holds<gameAPI::context::Mode>())
        mMode = params.getValue<gameAPI::context::Mode>();
    else
        TOLMAR_SOFT_ASSERT(!"Invalid value type!");
    TOLMAR_SOFT_ASSERT((uint)mMode < (uint)gameAPI::context::Mode::Num);
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), true);
    return ui_tools::createPageRootElem(getName());
}

void ZULBattlePage::_onShow() {
    // A battle left unreleased by its page (its init stopped early) goes first.
    if (Battlefield::findDefaultInstance())
        Battlefield::destroyDefaultInstance();
    Battlefield::setDefaultInstance(new api::ZULBattlefield());
    BattleUnitTooltip::create(getRoot());
    view::params::init(view::params::kZUL);
    platform::setScreenDimming(false);
    BattleUIContext::destroyInstance();
    mUIContext = BattleUIContext::getInstance();
    mUnits = std::make_unique<BattlePageUnits>(this);
    regEvent(event::number(event::Id::ScreenSizeChanged), [](void*) {
        render::get()->getCamera2D().setPosition({0.0f, 0.0f});
        if (view::BattlefieldView* battleView = view::getBattlefieldView())
            battleView->updateScale();
    });
    mHealthBars[0].reset();
    mHealthBars[1].reset();
    BasePage::_onShow();
    render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    tolmar_fmod::setListenerPos({0.0f, 0.0f});
    UIElement* content = ui_tools::createElem("__content", kDrawOrderContent, getRoot(),
                                              ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, true);
    _createBeforeBattleHUD();
}

void ZULBattlePage::_initBattlefield(bool withView) {
    if (vary::hasQueue(kBattleQueue))
        vary::clearQueue(kBattleQueue);
    else
        vary::createQueue(kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
    vary::setQueuePaused(kBattleQueue, true);
    if (!TOLMAR_SOFT_ASSERT(withView))
        return;
    Battlefield* battlefield = Battlefield::getDefaultInstance();
    if (!battlefield)
        return;
    view::destroyBattlefieldView();
    auto* battleView = new view::ZULBattlefieldView();
    view::setBattlefieldView(battleView);
    mTranslator = std::make_unique<proxy::BattlefieldAPITranslator>(*battlefield);
    mTranslator->addListener(battleView);
    battlefield->addListener(mTranslator.get());
    battlefield->addListener(this);
    battlefield->init(api::BattleContext::get(), nullptr, kBattleDuration);
    // Filter 0: every unit.
    mUnits->_fillCards(units_logic::ui::lib::UnitsFilterType(0));
}

void ZULBattlePage::_onClose() {
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), false);
    UIAffectorsWrapper::destroy(mUIAW);
    UIAffectorsWrapper::destroy(mLoadingUIAW);
    UIAffectorsWrapper::destroy(mSpinnerUIAW);
    mUnits.reset();
    mDragHandler.reset();
    platform::setScreenDimming(true);
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    // A lost battle the player did not leave through the debriefing is still
    // the feature's to hear.
    if (battlefield && battlefield->isFinished() &&
        battlefield->getFinishInfo().result < gameAPI::BattleResult::Num)
        battlefield->sendBattleResult();
    mTranslator.reset();
    view::destroyBattlefieldView();
    mHealthBars[0].reset();
    mHealthBars[1].reset();
    vary::removeQueue(kBattleQueue);
    BattleUnitTooltip::destroy();
    if (Battlefield::findDefaultInstance())
        Battlefield::destroyDefaultInstance();
    mHint = nullptr;
    mLoading = nullptr;
    if (resource_loader::isAsyncLoading())
        resource_loader::cancelAsyncLoading();
    // The HUD's pictures come from the battle's own packs: they go before the
    // packs are let go, or the packs' atlases are freed under them.
    if (UIElement* root = getRoot())
        root->removeAllChildren(true);
    if (!mIsRestart)
        if (PacksManager* packs = PacksManager::find())
            packs->applyPackStates(false);
    BattleUIContext::destroyInstance();
    mUIContext = nullptr;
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
        for (const Team team : {Team::Left, Team::Right}) {
            const std::unique_ptr<BattleHealthBar>& bar = mHealthBars[int(team)];
            if (!bar)
                continue;
            int current = 0;
            int maximum = 0;
            battlefield->getPower(team, current, maximum);
            bar->setHealth(unsigned(std::max(current, 0)), unsigned(std::max(maximum, 0)), current <= 0);
        }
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
        battleView->pauseUnitSounds();
    if (mDragHandler)
        mDragHandler->cancel();
    if (info.reason == gameAPI::BattleFinishReason::Surrender)
        return;
    page_manager::closePopups(true, true);
    if (mUIContext)
        mUIContext->showDebriefing(info, lib::finishedDebriefing(rewards));
    removeHint();
}

void ZULBattlePage::zul_onUnitChanged(int uid) {
    if (mDragHandler)
        mDragHandler->onUnitRemoved(unsigned(uid));
    if (std::find(mHintUnits.begin(), mHintUnits.end(), uid) != mHintUnits.end())
        removeHint();
}

// ---- Popups, back button, leaving and restarting

void ZULBattlePage::onBackButtonPressed() {
    if (!_isInputAllowed())
        return;
    if (isStarted(Battlefield::findDefaultInstance()))
        _openPausePopup();
    else
        _onCloseButton();
}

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
    mIsRestart = true;
    mIsBattleStarted = false;
    page_context::gotoBattlePage(int(mMode));
}

void ZULBattlePage::_onCloseButton() {
    if (mUIContext)
        mUIContext->closeBeforeBattle([this] { _leave(); });
}

// ---- Touches

bool ZULBattlePage::_processInputEvent(InputEvent& touch) {
    if (!BasePage::_processInputEvent(touch))
        return false;
    return _onUnhandledInput(touch);
}

bool ZULBattlePage::_onUnhandledInput(InputEvent& touch) {
    if (touch.kind == 0 || touch.kind == 2)
        removeHint();
    if (BattleUnitTooltip::onTouch(touch))
        return false;
    if (touch.kind == 0)
        BattleUnitTooltip::hide();
    if (mUnits && !mUnits->onInput(touch))
        return false;
    return mDragHandler ? mDragHandler->onInput(touch) : true;
}

void registerZULBattlePage() {
    static CreatorZULBattlePage creator;
    registerZULBattleHelpPopup();
}

} // namespace battle::ui
