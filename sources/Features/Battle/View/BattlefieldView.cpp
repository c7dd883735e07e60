#include "sources/Features/Battle/View/BattlefieldView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/game/shaker.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/world_units_scope.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace battle::view {

namespace {

BattlefieldView* gCurrentView = nullptr;

constexpr int kMinScaledLayer = 10;
constexpr int kMaxScaledLayer = 20000;
constexpr int kContentZOrder = 9000;
constexpr float kMinStep = 0.01f;
constexpr float kMaxStep = 0.05f;
constexpr unsigned kVictoryStatus = 2;
constexpr unsigned kDefeatStatus = 3;

// The view queues, in the order they are made and paused.
constexpr int kQueues[] = {BattlefieldView::kViewQueue, BattlefieldView::kEffectsQueue,
                           BattlefieldView::kPauseQueue};

} // namespace

BattlefieldView::BattlefieldView() {
    if (Render* render = render::get())
        mLayerScaleId = render->addLayerScale(kMinScaledLayer, kMaxScaledLayer, 1.0f);
    WorldUnitsScope worldUnits;
    mContent = ui_tools::createElem("BattleContent", kContentZOrder, UIElement::getScreen(), 0, 0);
    const glm::vec2 size{float(params::getFieldWidth()), float(params::getFieldDepth())};
    mContent->setSize(size);
    mContent->setPos(-size * 0.5f, true);
    mUnitSlotsView = std::make_unique<BattleUnitSlotsView>(mContent);
    vary::createQueue(kViewQueue, {4096, kMinStep, kMaxStep, "VARY_BATTLE_VIEW_QUEUE"});
    vary::createQueue(kEffectsQueue, {1024, kMinStep, kMaxStep, "VARY_BATTLE_EFFECTS_VIEW_QUEUE"});
    vary::createQueue(kPauseQueue, {512, kMinStep, kMaxStep, "VARY_BATTLE_PAUSE_VIEW_QUEUE"});
    Effect::initEffects();
    updateScale();
    shaker::init(kViewQueue);
}

BattlefieldView::~BattlefieldView() {
    tolmar_fmod::stopAndRelease(mTimeWarning);
    if (PacksManager* packs = PacksManager::find(); packs && !mPacks.empty())
        packs->unwantPacks(mPacks);
    if (Render* render = render::get())
        render->removeLayerScale(mLayerScaleId);
    mSquadViews.clear();
    mAbilityViews.clear();
    mUnitSlotsView.reset();
    shaker::shutdown();
    // Running effects go before the queues that hold their sprites.
    Effect::clearEffects();
    mContent->destroy();
    vary::removeQueue(kEffectsQueue);
    vary::removeQueue(kViewQueue);
    vary::removeQueue(kPauseQueue);
    params::reset();
    GameSpriteTemplate::removeAll();
    vary::remove(this);
}

void BattlefieldView::onChangeState(api::BattleState newState, api::BattleState oldState) {
    using api::BattleState;
    if (newState == BattleState::Paused)
        setPaused(true);
    else if (newState == BattleState::Running && oldState == BattleState::Paused)
        setPaused(false);
    else if (newState == BattleState::Running && oldState == BattleState::Inited)
        onStarted();
    else if (newState == BattleState::Inited)
        onInited();
    for (const std::unique_ptr<SquadView>& squad : mSquadViews)
        squad->onChangeState(newState, oldState);
}

void BattlefieldView::onChangeSpeed(bool withPauseQueue, float speed) {
    vary::setQueueSpeed(kViewQueue, speed);
    vary::setQueueSpeed(kEffectsQueue, speed);
    if (withPauseQueue)
        vary::setQueueSpeed(kPauseQueue, speed);
}

void BattlefieldView::onRemoveSquad(proxy::SquadTranslator& translator) {
    const auto found = std::find_if(mSquadViews.begin(), mSquadViews.end(), [&](const auto& squad) {
        return int(squad->getUid()) == translator.getUid();
    });
    if (found != mSquadViews.end())
        mSquadViews.erase(found);
}

void BattlefieldView::onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& /*rewards*/) {
    tolmar_fmod::stopAndRelease(mTimeWarning);
    const bool victory = info.result == gameAPI::BattleResult(0);
    tolmar_fmod::playEvent(victory ? "Battle_Notify_Victory" : "Battle_Notify_Loss");
    sfx_manager::setMusic(sfx_manager::MusicBattle, victory ? kVictoryStatus : kDefeatStatus, false);
}

void BattlefieldView::updateScale() {
    Render* render = render::get();
    // Before the first frame there is no screen to fit.
    if (!render || render->getScreenSize().x <= 0.0f)
        return;
    mScale = render->getScreenSize().x / kDesignWidth;
    render->setLayerScale(mLayerScaleId, mScale);
    mContent->setScale(glm::vec2(mScale), true);
}

void BattlefieldView::freezeSquadViews() {
    for (const std::unique_ptr<SquadView>& squad : mSquadViews)
        squad->freeze();
}

SquadView* BattlefieldView::findSquadView(int uid) {
    for (const std::unique_ptr<SquadView>& squad : mSquadViews)
        if (int(squad->getUid()) == uid)
            return squad.get();
    return nullptr;
}

void BattlefieldView::hideSquadInfoPanels() {
    for (const std::unique_ptr<SquadView>& squad : mSquadViews)
        squad->hideInfoPanel();
}

bool BattlefieldView::isLoaded() const {
    return std::all_of(mSquadViews.begin(), mSquadViews.end(),
                       [](const std::unique_ptr<SquadView>& squad) { return squad->isLoaded(); });
}

void BattlefieldView::onStarted() {
    setPaused(false);
}

void BattlefieldView::setPaused(bool paused) {
    for (int queue : kQueues)
        vary::setQueuePaused(queue, paused);
}

bool BattlefieldView::update(float /*step*/) {
    if (mTimeWarningStarted)
        return true;
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (battlefield && battlefield->getTimeLeft() < kTimeWarning) {
        mTimeWarningStarted = true;
        mTimeWarning = tolmar_fmod::playEventOwner("Battle_Notify_Time", true);
    }
    return true;
}

void setBattlefieldView(BattlefieldView* view) {
    TOLMAR_SOFT_ASSERT(!gCurrentView || gCurrentView == view);
    gCurrentView = view;
}

BattlefieldView* getBattlefieldView() {
    return gCurrentView;
}

void destroyBattlefieldView() {
    delete gCurrentView;
    gCurrentView = nullptr;
}

} // namespace battle::view
