#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Log/BattleLog.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/BattleUIContext_CampaignFaction.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/VYX/VYXBattleHint.h"
#include "sources/Features/Battle/UI/VYX/VYXDebriefingDefeatPopup.h"
#include "sources/Features/Battle/UI/VYX/VYXNewUnitPopup.h"
#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/VYX/VYXBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::BattleState;
using api::VYXBattlefield;
namespace vyx_context = api::vyx_current_battle_context;
using Name = gameAPI::Unit::Name;

// With defence buildings the field is 7 road lengths long.
constexpr float kDefenseFieldRoads = 7.0f;
// The showings of the in-battle spawn hand over all battles.
constexpr int64_t kSpawnHelpShows = 3;

plist::Elem preFightAdsSettings() {
    return video_ads::api::VideoAds::getRewardedFeaturesSettings().getElem("vyx_pre_fight_screen_ads");
}

bool isBuyer() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && profile->getAccount().isBuyer();
}

bool isPreFightAdsEnabled() {
    const plist::Elem settings = preFightAdsSettings();
    return vyx_rules::isPreFightAdsEnabled(isBuyer(), settings.getElem("available_for_payers").getBool(true),
                                           settings.getElem("is_enabled").getBool(false),
                                           gameAPI::player_gameplay::getType());
}

void setCamera(const glm::vec2& offset) {
    render::get()->getCamera2D().setPosition(offset);
}

constexpr lib::ShowRow kShowRows[] = {
    {"__content.ArmyPower_0", {-50, 0}, 0.3f},   {"__content.ArmyPower_1", {50, 0}, 0},
    {"__content.GearsPanel", {-50, 0}, 0},       {"__content.EnemyArmyBtn", {50, 0}, 0},
    {"__content.UpgradesPanel", {0, -50}, 0.1f}, {"__content.StartBtn", {0, -50}, 0.1f},
    {"__content.ToBaseBtn", {0, -50}, 0.1f},     {"__content.HintText", {0, -50}, 0.1f},
};
constexpr lib::Move kHideRows[] = {
    {"__content.ArmyPower_0", {0, -50}},  {"__content.ArmyPower_1", {0, -50}},
    {"__content.GearsPanel", {0, -50}},   {"__content.EnemyArmyBtn", {0, -50}},
    {"__content.UpgradesPanel", {0, 50}}, {"__content.StartBtn", {0, 50}},
    {"__content.ToBaseBtn", {0, 50}},     {"__content.HintText", {0, 50}},
};
constexpr lib::Move kChangeHideRows[] = {
    {"__content.ArmyPower_0", {0, 0}},  {"__content.ArmyPower_1", {0, 0}},   {"__content.GearsPanel", {0, 0}},
    {"__content.EnemyArmyBtn", {0, 0}}, {"__content.UpgradesPanel", {0, 0}}, {"__content.StartBtn", {0, 0}},
    {"__content.ToBaseBtn", {0, 0}},    {"__content.HintText", {0, 0}},
};
constexpr lib::Move kChangeShowRows[] = {
    {"__content.Energy", {50, 0}},       {"__content.Gears", {50, 0}},  {"__content.OrdersScroller", {0, 50}},
    {"__content.SpeedupAdsBtn", {0, 0}}, {"__content.AdsBtn", {0, 50}}, {"__content.Spells", {0, 50}},
};
constexpr const char* kChangePopIns[] = {"__content.Time", "__content.AdditionalHeaderParam"};

} // namespace

VYXBattlePage::VYXBattlePage()
    : BattlePageBase({{lib::kBeforeBattleShowHead, kShowRows},
                      {lib::kBeforeBattleHideHead, kHideRows},
                      {lib::kBeforeBattleChangeHead, kChangeHideRows},
                      true,
                      {lib::kBattleShowHead, kChangeShowRows},
                      kChangePopIns}) {
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    const int64_t x4TriesNeeded =
        video_ads::api::VideoAds::getRewardedFeaturesSettings()
            .getElemByPath("vyx_battle_videos_settings.vyx_battle_videos_unlock_condition."
                           "x4_speed_up_try_count_to_unlock")
            .getInt(1);
    if (vyx_rules::isPlainSpeedUp4xAllowed(isBuyer(), ads ? ads->getTryCounter() : 0, x4TriesNeeded))
        mPlainSpeedUpButton.allow4x();
    if (ads)
        mForceAdTrigger = int(std::min<uint32_t>(ads->getForceAdsLogic().getShowTrigger(), INT32_MAX));
    regEvent<game_event::Id::ShopPurchaseGranted>([this] { mShopPurchaseSeen = true; });
    regEvent<game_event::Id::VideoAdReadinessChanged>([this] { _updateAdsUnitButton(); }, true);
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    mShowSpawnHelp =
        campaign && campaign->getCurrentCountry() == 0 &&
        (tutorial ? tutorial->getSavedData("count", "vyx_help").getInt64(0) : 0) < kSpawnHelpShows;
}

bool VYXBattlePage::isPreFightAdsOn() {
    return isPreFightAdsEnabled();
}

VYXBattlePage::~VYXBattlePage() = default;

std::vector<String> VYXBattlePage::getRequiredPacks() {
    std::vector<String> packs{"common", "common_0", "battle", "vyx"};
    const api::BattleContext* context = api::BattleContext::get();
    if (context->isLoaded()) {
        std::vector<gameAPI::AbilityType> abilities = view::mode_view::bonusAbilities(*context);
        // Type 61 is "none".
        std::erase(abilities, gameAPI::AbilityType(61));
        view::mode_view::append(packs, view::VYXBattlefieldView::getAbilitiesPacks(abilities));
        view::mode_view::append(packs, view::VYXBattlefieldView::getAvailableUnitsPacks(context));
    }
    if (isPreFightAdsEnabled())
        for (plist::Element* entry : preFightAdsSettings().getElem("preload_packs_for_units")) {
            const Name name = gameAPI::Unit::nameFromString(plist::Elem(entry).getString(""));
            if (VANTOR_CHECK_ENUM(gameAPI::Unit::Name, name, Name::NumUnitsUnused))
                view::mode_view::append(packs, view::SquadView::getPacks(name, 1, false, true, nullptr));
        }
    return view::mode_view::sortedUnique(std::move(packs));
}

// ---- Life

UIElement* VYXBattlePage::_createRootElem(const Params& params) {
    UIElement* root = BattlePageBase::_createRootElem(params);
    mUnitsSpawnUI = std::make_unique<VYXUnitsSpawnUI>(this);
    mSpellsUI = std::make_unique<VYXSpellsUI>(this);
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, false);
    return root;
}

void VYXBattlePage::_onShow() {
    _openBattle(new VYXBattlefield(), view::params::kVYX);
    // Another kind of context is reported but kept: its leave and debriefing
    // hooks still work, only the page is not handed to it.
    TOLMAR_SOFT_ASSERT_MSG(dynamic_cast<BattleUIContext_VYX*>(mUIContext) ||
                               dynamic_cast<BattleUIContext_CampaignFaction_VYX*>(mUIContext),
                           "mUIContext");
    if (vyx_context::isChooseUnitsBeforeStart())
        mUnitsPanel = std::make_unique<BattlePageUnits>(this);
    _showStage([this] { return mCameraOffset; });
    if (const VYXBattlefield* battlefield = VYXBattlefield::get())
        mSpawnKindOne =
            dynamic_cast<const api::VYXUnitSpawnExtended*>(battlefield->getUnitSpawn()) != nullptr;
    _createBeforeBattleHUD();
    if (sfx_manager::setMusic(sfx_manager::MusicBattle, 0, true))
        mMusicStarted = true;
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->getBattleLog().addListener(this);
}

void VYXBattlePage::_initBattlefield(bool withView) {
    _prepareBattleQueues(true);
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (TOLMAR_SOFT_ASSERT(withView) && battlefield) {
        _attachBattleView(*battlefield, *this, [this] { return new view::VYXBattlefieldView(getRoot()); });
        battlefield->init(nullptr, nullptr, 0.0f);
        // Filter 0: every unit.
        if (mUnitsPanel)
            mUnitsPanel->_fillCards(units_logic::ui::lib::UnitsFilterType(0));
    }
    // The camera starts at its left end.
    _setCameraOffset(-10000.0f);
}

void VYXBattlePage::_onClose() {
    if (video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get())
        ads->hideBanner();
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->getBattleLog().removeListener(this);
    mAdsCallback.reset();
    for (UIElement*& banner : mBannerElems)
        if (UIElement* layer = std::exchange(banner, nullptr))
            layer->destroy();
    mWaveBar = nullptr;
    mWaitForStartBattle = false;
    mLoadingVeil.clear();
    mUnitsSpawnUI.reset();
    mUnitsPanel.reset();
    mSpellsUI.reset();
    _endBattle(true);
    if (resource_loader::isAsyncLoading())
        resource_loader::cancelAsyncLoading();
    _releaseBattle();
}

// ---- Popups

UIElement* VYXBattlePage::getCollectEffectTarget(const gameAPI::RewardItem&, const std::string&) {
    return getRoot() ? getRoot()->findChild("CloseBtn") : nullptr;
}

void VYXBattlePage::onPopupClosed(const std::string& name, const Params& /*result*/) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    const auto resume = [battlefield] {
        if (battlefield)
            battlefield->setPaused(false);
    };
    if (name == BattlePausePopup::kPageName || name == "BattleAurasPopup") {
        resume();
    } else if (name == "ShopByHardPopup") {
        if (!mShopPurchaseSeen)
            return;
        if (_hasStrongerNewUnit()) {
            page_context::requestFeatureUpdate(api::BattleContext::get()->getFeature());
            _advanceUIEffect("HideHUD", 2.0f);
            if (PageFader* fader = getFader(); fader && fader->isFading())
                fader->tick(2.0f);
        } else {
            _recreateBeforeBattlePanel();
        }
    } else if (name == "NoAdsOfferPopup" || name == "RewardPopup" || name == "RewardPopup_Tutorial") {
        _recreateBeforeBattlePanel();
    } else if (name == "VYXNewUnitPopup") {
        resume();
        _updateUpgradesPanel(mBattleStarted);
    } else if (name == "VYXBattleHint") {
        if (mHintCallback)
            std::exchange(mHintCallback, nullptr)();
    }
}

bool VYXBattlePage::_hasStrongerNewUnit() const {
    const std::vector<std::shared_ptr<gameAPI::Unit>>& inventory =
        PlayerProfile::getUnitsInventory().getUnits();
    if (mInventoryBeforeShop.empty() || inventory == mInventoryBeforeShop)
        return false;
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    const api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    for (const std::shared_ptr<gameAPI::Unit>& unit : inventory) {
        const bool known =
            std::any_of(mInventoryBeforeShop.begin(), mInventoryBeforeShop.end(),
                        [&](const auto& before) { return before->getUID() == unit->getUID(); });
        if (known)
            continue;
        const gameAPI::Unit::Type type = gameAPI::Unit::getTypeByName(unit->getName());
        const gameAPI::Unit* placed = nullptr;
        if (slots)
            for (const api::BattleUnitSlot& slot : slots->getSlots(Team::Left)) {
                const gameAPI::EquippedUnitWithState* record = slot.getUnit();
                if (record && record->getUnit().getName() < Name::NumUnitsUnused &&
                    gameAPI::Unit::getTypeByName(record->getUnit().getName()) == type) {
                    placed = &record->getUnit();
                    break;
                }
            }
        if (!placed || placed->getPower() < unit->getPower())
            return true;
    }
    return false;
}

// ---- Engine and battle events

void VYXBattlePage::onBattleEvent(const battle::BattleEvent& event) {
    if (event.type != battle::BattleEvent::UnitDeath || !mUnitsSpawnUI)
        return;
    // The player's barricade and headquarters guns cost nothing to replace.
    const auto side = event.get<int32_t>(16);
    const auto name = Name(event.get<int32_t>(20));
    if (side == 0 && name != Name(74) && name != Name(75) && name != Name(76))
        mUnitsSpawnUI->updateUnitButtons();
}

// ---- Battlefield listener

void VYXBattlePage::vyx_onUpdateOrders() {
    if (mUnitsSpawnUI)
        mUnitsSpawnUI->recreateUnitScroller();
}

bool VYXBattlePage::_onDragInput(InputEvent& touch) {
    return mUnitsSpawnUI && mUnitsSpawnUI->onBattlefieldTouch(touch);
}

void VYXBattlePage::_onArmyChanged(Team team) {
    _updateArmyPower(team);
    _updateAurasAmounts();
}

// ---- Touches and the camera

bool VYXBattlePage::_onUnhandledInput(InputEvent& touch) {
    constexpr uint32_t kBegin = 0, kMove = 1, kEnd = 2;
    const glm::vec2 position = touch.changed.positions[0];
    if (mDragging) {
        if (touch.kind == kEnd) {
            mDragging = false;
        } else if (touch.kind == kMove) {
            _setCameraOffset(mCameraOffset.x + mLastTouch.x - position.x);
            mLastTouch = position;
        }
    }
    bool consumed = BattleUnitTooltip::onTouch(touch);
    if (!consumed) {
        if (touch.kind == kBegin)
            BattleUnitTooltip::hide();
        if (mUnitsPanel && !mUnitsPanel->onInput(touch))
            return false;
        if (mSpellsUI && mSpellsUI->onUnhandledTouch(touch))
            return true;
        if (!mDragging && touch.kind == kBegin) {
            mDragging = true;
            mLastTouch = position;
        }
        return true;
    }
    if (mSpellsUI && touch.kind == kEnd)
        mSpellsUI->hideSpellsUI();
    return false;
}

void VYXBattlePage::_setCameraOffset(float x) {
    if (!vyx_context::isDefenseBuildingsEnabled())
        return;
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    const float length = kDefenseFieldRoads * float(vyx_context::getRoadLength());
    const float limit = vyx_rules::cameraLimit(length, battleView ? battleView->getScale() : 1.0f,
                                               render::get()->getScreenSize().x);
    if (x >= limit)
        if (UIElement* hint = _find("__content.HQHint"))
            hint->setVisible(false);
    mCameraOffset.x = vyx_rules::clampCamera(x, limit);
    setCamera(mCameraOffset);
}

UIElement* VYXBattlePage::_find(const char* path) const {
    return getRoot() ? getRoot()->getChildByPath(path) : nullptr;
}

void VYXBattlePage::_destroyHelpHand() {
    if (mHelpHand)
        mHelpHand->destroy();
    mHelpHand = nullptr;
}

void registerVYXBattlePage() {
    static BattlePageCreator<VYXBattlePage> creator;
    registerVYXBattleHint();
    registerVYXDebriefingDefeatPopup();
    battle::registerVYXNewUnitPopup();
}

} // namespace battle::ui
