#include "sources/Features/Battle/UI/Replay/BattlePageReplay.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/Api/battle_requests.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>

namespace battle::ui {

namespace {

using api::Battlefield;
using Mode = gameAPI::context::Mode;

constexpr int kBattleAtlases = 2;
constexpr int kDrawOrderContent = 1;

class CreatorBattlePageReplay : public GamePageCreator {
public:
    CreatorBattlePageReplay() : GamePageCreator(BattlePageReplay::ParamTypes::ids()) {
        PagePrerequisites::_reg(this);
    }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new BattlePageReplay(); }
    UniParam<128u> getCreationParam() const override {
        return UniParam<128u>(BattlePageReplay::getRequiredPacks());
    }

private:
    std::string mName = BattlePageReplay::kPageName;
    std::string mCategory;
};

// One clock for every replay page: a restarted page refreshes on the old
// page's second.
float gRefreshClock = 0.0f;

void leaveBattle() {
    page_context::goBackFromBattle(0, false);
}

} // namespace

BattlePageReplay::BattlePageReplay()
    : mTranslator(std::make_unique<proxy::BattlefieldReplayTranslator>()),
      mExecutor(std::make_unique<api::ReplayExecutor>()) {
    // The page hears each event before the translator draws it.
    mExecutor->addListener(this);
    mExecutor->addListener(mTranslator.get());
    view::KRUBackground::rollVariants();
}

BattlePageReplay::~BattlePageReplay() = default;

std::vector<String> BattlePageReplay::getRequiredPacks() {
    return lib::kruBattlePacks();
}

void BattlePageReplay::restartReplay() {
    BasePage::changePage(kPageName, Params(Mode::Replay), kRestartFade);
}

int BattlePageReplay::_getAtlasesSet() {
    return kBattleAtlases;
}

gameAPI::context::Mode BattlePageReplay::getContextMode() {
    return Mode::Replay;
}

// ---- Life

UIElement* BattlePageReplay::_createRootElem(const Params& /*params*/) {
    TOLMAR_ASSERT(api::BattleContext::get()->getReplayInfo().isValid());
    Battlefield::setDefaultInstance(new api::KRUBattlefield());
    mHealthBars[0].reset();
    mHealthBars[1].reset();
    return ui_tools::createPageRootElem(getName());
}

void BattlePageReplay::_onShow() {
    regEvent(event::number(event::Id::ScreenSizeChanged), [](void*) {
        render::get()->getCamera2D().setPosition({0.0f, 0.0f});
        if (view::BattlefieldView* battleView = view::getBattlefieldView())
            battleView->updateScale();
    });
    BattleUnitTooltip::create(getRoot());
    view::params::init(view::params::kKRU);
    platform::setScreenDimming(false);
    mCommandersUI = std::make_unique<KRUBattleCommandersUI>(this);
    BasePage::_onShow();
    render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    tolmar_fmod::setListenerPos({0.0f, 0.0f});
    UIElement* content = ui_tools::createElem("__content", kDrawOrderContent, getRoot(),
                                              ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    _createBeforeReplayHUD();
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, false);
    _requestBody();
}

void BattlePageReplay::_requestBody() {
    const api::ReplayInfo& info = api::BattleContext::get()->getReplayInfo();
    if (api::findLastReplay(info)) {
        const std::vector<uint8_t>& body = api::getLastReplayBody();
        LOG_INFO("Replay body got from memory, size: %ukb", unsigned(body.size()) / 1024);
        _loadReplayFromData(reinterpret_cast<const char*>(body.data()), unsigned(body.size()));
        return;
    }
    // A failed or unparsable answer restarts the game; the callback then
    // never runs, so the page is not told.
    const std::weak_ptr<const int> alive = getLivenessToken();
    api::protocol::request_getReplayBody(
        info.replayId, [this, alive](const proto_vantor::replays::GetReplayBodyResponse* response) {
            if (alive.expired() || !response)
                return;
            const std::string& body = response->replay_body();
            LOG_INFO("Replay body received, size: %ukb", unsigned(body.size()) / 1024);
            _loadReplayFromData(body.data(), unsigned(body.size()));
        });
}

void BattlePageReplay::_loadReplayFromData(const char* data, unsigned size) {
    api::LogReplayReader& reader = mExecutor->getReader();
    reader.setListener(this);
    if (reader.load(data, size))
        return;
    YesNoDialog::DialogButton ok(0, "IDS_COMMON_BUTTON_OK", [] {
        leaveBattle();
        return YesNoDialog::CloseAnimated;
    });
    YesNoDialog::PopupParam param(1, "IDS_BATTLE_REPLAY_NAME", "IDS_BATTLE_REPLAY_ERROR_UNKNOWN", &ok, 1,
                                  false, true);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
}

void BattlePageReplay::_initBattlefield() {
    if (vary::hasQueue(kBattleQueue))
        vary::clearQueue(kBattleQueue);
    else
        vary::createQueue(kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
    vary::setQueuePaused(kBattleQueue, true);
    vary::add(mExecutor.get(), kBattleQueue);
    mTranslator->reset();
    view::destroyBattlefieldView();
    auto* battleView = new view::KRUBattlefieldView(getRoot());
    view::setBattlefieldView(battleView);
    mTranslator->addListener(battleView);
    const api::ReplayInfo& info = api::BattleContext::get()->getReplayInfo();
    mTranslator->createSquads(info.attackSlots, info.defenseSlots);
    if (!mReplayStarted)
        battleView->getUnitSlotsView()->init(false, info.attackSlots, info.defenseSlots, battleView);
}

void BattlePageReplay::_onClose() {
    regEvent(event::number(event::Id::ScreenSizeChanged), nullptr);
    platform::setScreenDimming(true);
    mCommandersUI.reset();
    view::destroyBattlefieldView();
    mExecutor.reset();
    mHealthBars[0].reset();
    mHealthBars[1].reset();
    vary::removeQueue(kBattleQueue);
    BattleUnitTooltip::destroy();
    if (resource_loader::isAsyncLoading())
        resource_loader::cancelAsyncLoading();
    if (PacksManager* packs = PacksManager::find())
        packs->applyPackStates(false);
    mTranslator.reset();
    if (Battlefield::findDefaultInstance())
        Battlefield::destroyDefaultInstance();
}

// ---- Frames

bool BattlePageReplay::_onUpdate(float dt) {
    const api::ReplayBattleInfo& battleInfo = mExecutor->getBattleInfo();
    for (const Team team : {Team::Left, Team::Right}) {
        const api::ReplayBattleInfo::TeamStrength strength = battleInfo.getTeamStrength(int32_t(team));
        if (const std::unique_ptr<BattleHealthBar>& bar = mHealthBars[int(team)])
            bar->setHealth(strength.current, strength.full, strength.current == 0);
    }
    gRefreshClock += dt;
    if (gRefreshClock > 1.0f) {
        gRefreshClock = 0.0f;
        _updateHUD();
    }
    mCommandersUI->update(dt);
    if (UIElement* clock = getRoot()->getChildByPath("__content.Time.Panel.Value"))
        ui_tools::changeText(clock,
                             ui_tools::timeToClockString(int64_t(mExecutor->getTimeLeft()), false).data());
    return true;
}

void BattlePageReplay::_checkReadiness() {
    UIElement* start = getRoot()->getChildByPath("__content.StartBtn");
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    if (mReplayStarted || !start || !start->isDisabled() || !battleView || !battleView->isLoaded() ||
        mExecutor->getReader().getState() != api::LogReplayReader::State::Ready)
        return;
    start->setDisabled(false, true);
    if (UIElement* label = start->getChildByPath("Content"))
        _showStartLabel(label);
}

// ---- Playback

void BattlePageReplay::onBattleEvent(const BattleEvent& event) {
    if (event.type == BattleEvent::CommanderBonus) {
        mCommandersUI->setCommanderProgress(unsigned(event.get<int32_t>(16)), event.get<float>(20));
        return;
    }
    if (event.type != BattleEvent::OrderEvent)
        return;
    // Another player's log: only a commander the game knows gets a card.
    const int32_t name = event.get<int32_t>(16);
    const int32_t tier = event.get<int32_t>(20);
    const int32_t level = event.get<int32_t>(24);
    if (!TOLMAR_SOFT_ASSERT(name >= 0 && name < int32_t(gameAPI::Commander::Name::Num) && tier >= 0 &&
                            tier < int32_t(gameAPI::Commander::Tier::Num) && level >= 0))
        return;
    mCommandersUI->addEnemyCommander(unsigned(name), unsigned(tier), unsigned(level));
}

void BattlePageReplay::onReplayFinished() {
    page_manager::closePopups(true, true);
    leaveBattle();
}

void BattlePageReplay::onReplaySpeedChanged(float speed) {
    vary::setQueueSpeed(view::BattlefieldView::kViewQueue, speed);
    vary::setQueueSpeed(view::BattlefieldView::kEffectsQueue, speed);
}

// ---- Controls

void BattlePageReplay::onBackButtonPressed() {
    if (_isInputAllowed())
        leaveBattle();
}

void BattlePageReplay::_openPausePopup() {
    BattlePausePopup::PopupReplayParam param;
    param.quit = leaveBattle;
    param.restart = restartReplay;
    PopupPage::show(BattlePausePopup::kPageName, Params(param), this);
}

void BattlePageReplay::_showAurasPopup(Team team, bool withListener) {
    BattleAurasPopup::Info info;
    info.side = int(team);
    for (const AuraRecord& aura : mExecutor->getBattleInfo().getAuras(int32_t(team)))
        info.auras.add(
            {{gameAPI::Unit::Attribute(aura.attribute), aura.positive != 0}, unsigned(aura.level)});
    info.commanders = _getSquadCommanders(team);
    PopupPage::show(BattleAurasPopup::kPageName, Params(info), withListener ? this : nullptr);
}

std::vector<std::shared_ptr<gameAPI::Commander>> BattlePageReplay::_getSquadCommanders(Team team) {
    const gameAPI::Squad& squad = api::BattleContext::get()->getSquad(team);
    const gameAPI::Squad::Commanders& allCommanders = squad.getCommanders();
    std::vector<std::shared_ptr<gameAPI::Commander>> result;
    for (const gameAPI::Formation::Pair& pair : squad.getFormation().getCommanders()) {
        const auto it = std::find_if(allCommanders.begin(), allCommanders.end(), [&](const auto& commander) {
            return commander && commander->getUID() == pair.second;
        });
        if (TOLMAR_SOFT_ASSERT(it != allCommanders.end()))
            result.push_back(*it);
    }
    return result;
}

bool BattlePageReplay::_processInputEvent(InputEvent& touch) {
    if (!BasePage::_processInputEvent(touch))
        return false;
    return _onUnhandledInput(touch);
}

bool BattlePageReplay::_onUnhandledInput(InputEvent& touch) {
    if (BattleUnitTooltip::onTouch(touch))
        return false;
    // Any other touch that begins closes the tooltip.
    if (touch.kind == 0)
        BattleUnitTooltip::hide();
    return true;
}

void registerBattlePageReplay() {
    static CreatorBattlePageReplay creator;
}

namespace testing {
void resetReplayRefreshClock() {
    gRefreshClock = 0.0f;
}
} // namespace testing

} // namespace battle::ui
