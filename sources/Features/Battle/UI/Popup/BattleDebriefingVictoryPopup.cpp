#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Campaign/UI/Popups/campaign_reward_room.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/page_context/page_context.h"

namespace battle::ui {
namespace {

using gameAPI::Feature;

constexpr const char* kTitleKey = "IDS_BATTLE_DEBRIEFING_VICTORY";
constexpr glm::vec2 kTitlePos{0.0f, -262.0f};
constexpr glm::vec2 kMarkerSize{10.0f, 10.0f};
constexpr float kButtonsY = 263.0f;
constexpr float kNoAdsShift = 138.0f;
constexpr uint32_t kGlowColor = 0xFFFABB33u;
constexpr uint32_t kRaysColor = 0xFFFFED24u;
constexpr const char* kDisableAdsPopup = "DisableAdsPopup";
constexpr const char* kUnitsJournalPopup = "UnitsJournalPopup";
constexpr const char* kModeMapPage = "ModeMapPage";
// The journal's summon mode, with the rare summon volume.
constexpr int32_t kJournalSummonMode = 1;
constexpr unsigned kTopCentre = 1;
constexpr unsigned kTopRight = 2;
// The tutorial battle whose win leads on to the next mission: the seventh of
// the first country.
constexpr uint32_t kTutorialNextMissionIndex = 6;

UIElement* add(UIElement* element) {
    return ui_tools::placeInParent(element);
}

UIElement* emptyElem(const char* name, const glm::vec2& pos, int zOrder) {
    UIElement* element = ui_lib::empty::create(name, kMarkerSize, pos);
    element->setZOrder(zOrder);
    return element;
}

UIElement* glowImage(const char* name, float scale) {
    UIElement* glow = ui_lib::image::create(name, "glow", {0.0f, -211.0f}, scale);
    glow->getProp<UIPImage>()->setColor(kGlowColor);
    glow->setAlpha(0.0f, false);
    glow->setAlign(kTopCentre);
    return glow;
}

bool isNoAdsOfferActive() {
    const war_base::api::DisableAdsLogic* logic = war_base::api::getDisableAdsLogic();
    return logic && logic->isOfferActive();
}

bool isNoAdsOfferShown() {
    const PacksManager* packs = PacksManager::find();
    return isNoAdsOfferActive() && packs && packs->hasPack(String("warbase"));
}

Feature::Type battleFeatureType() {
    const Feature* feature = api::BattleContext::get()->getFeature();
    return feature ? feature->getType() : Feature::Type::Num;
}

} // namespace

BattleDebriefingVictoryPopup::~BattleDebriefingVictoryPopup() = default;

bool BattleDebriefingVictoryPopup::_validateCreationParam(Params& params) {
    if (!params.holds<gameAPI::AttackingFeature::DebriefingContext>())
        return false;
    mContext = params.getValue<gameAPI::AttackingFeature::DebriefingContext>();
    return true;
}

bool BattleDebriefingVictoryPopup::_isCampaignFeature() const {
    return battleFeatureType() == Feature::Type::Campaign;
}

bool BattleDebriefingVictoryPopup::_isVideoBonusAvailable() const {
    switch (battleFeatureType()) {
    case Feature::Type::Campaign:
    case Feature::Type::CampaignSecond:
    case Feature::Type::PeriodicEvent:
    case Feature::Type::CampaignFaction:
        break;
    default:
        return false;
    }
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    return ads && ads->getAfterWinLogic().canShow();
}

// ---- Content

void BattleDebriefingVictoryPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    if (_needShowFX()) {
        UIElement* fx = add(emptyElem("FX", glm::vec2(0.0f), 2));
        fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
        fx->addChild(glowImage("Glow2", 30.0f));
        UIElement* additive = glowImage("Glow3", 20.0f);
        additive->getProp<UIPImage>()->setAdditive(true);
        fx->addChild(additive);
        UIElement* rays = ui_lib::empty::create("Rays", kMarkerSize, {0.0f, -211.0f});
        rays->setAlign(kTopCentre);
        fx->addChild(rays);
    }
    const std::vector<gameAPI::RewardItem> units = mContext.reward.getUnits();
    if (!units.empty() && _presentsWonUnit()) {
        // A new unit is presented instead of the reward, video, VIP and
        // quest blocks.
        units_logic::ui::UnitPresentationPopup::createPresentationElem(
            getRoot(), units_logic::ui::lib::UnitInfo(units.front().getUnit()), false);
        UIElement* screen = getRoot()->findChild("Screen");
        screen->addChild(ui_lib::title::createWithStars(kTitleKey, true, kTitlePos));
        _createButtons(screen);
        return;
    }
    UIElement* screen = add(emptyElem("Screen", glm::vec2(0.0f), 10));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);
    UIElement* panel = add(emptyElem("DopPanel", glm::vec2(0.0f), 0));
    panel->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    add(ui_lib::title::createWithStars(kTitleKey, true, kTitlePos));
    _createRewards();
    // The quest and video blocks share one place.
    if (!_isVideoBonusAvailable())
        _createQuests();
    _createButtons(screen);
    if (UIElement* rays = getRoot()->getChildByPath("FX.Rays"))
        _startRaysEffect(rays->getAbsCenter(), unsigned(rays->getGlobalZOrder() + 1), kRaysColor, nullptr,
                         1.0f);
}

// ---- Buttons and the ways out

void BattleDebriefingVictoryPopup::_createButtons(UIElement* parent) {
    ui_tools::clearParents();
    ui_tools::pushParent(parent);
    const bool noAds = isNoAdsOfferShown();
    const char* label = "IDS_COMMON_BUTTON_OK";
    if (_isTutorialBattle()) {
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        if (campaign && campaign->getCurrentCountry() == 0 &&
            uint32_t(campaign->getLastBattleMissionIndex()) == kTutorialNextMissionIndex)
            label = "IDS_BATTLE_DEBRIEFING_BUTTON_NEXT_MISSION";
    }
    if (_isCampaignFeature()) {
        label = "IDS_BATTLE_DEBRIEFING_BUTTON_NEXT_MISSION";
        mNextMissionCheck = [this] { return _checkNextMission(); };
    }
    UIElement* button =
        add(ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                   [this] { _exit(false); }, {noAds ? kNoAdsShift : 0.0f, kButtonsY}));
    ui_lib::button::setText(label, Font::Size::S17, button, 2);
    if (noAds) {
        UIElement* offer = add(ui_lib::button::create(
            "NoAdsButton", ui_lib::button::Type::Normal, ui_lib::button::Color::Color2, "",
            [this] { PopupPage::show(kDisableAdsPopup, this); }, {-kNoAdsShift, kButtonsY}));
        offer->addChild(ui_lib::image::create("debriefing_disable_ads", {-72.0f, 0.0f}));
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaBold;
        style.size = Font::Size::S20;
        style.shadow = true;
        style.shadowOffset = {0.0f, 1.0f};
        UIElement* text = ui_lib::text::createLocalized("IDS_BATTLE_DEBRIEFING_DISABLE_ADS", {130.0f, 25.0f},
                                                        style, {20.0f, -1.0f}, true);
        offer->addChild(text);
    }
    if (_isCampaignFeature()) {
        UIElement* close = add(ui_lib::button::createIcon(
            "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2", [this] { _exit(true); },
            {32.0f, 34.0f}, false));
        close->setAlign(kTopRight);
    }
}

bool BattleDebriefingVictoryPopup::_checkNextMission() {
    campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!campaign || campaign->isDifficultyFinished() || campaign->isOutOfDate())
        return false;
    const int32_t mission = campaign->getCurrentMissionIndex();
    if (mission >= 0 && uint32_t(mission) < campaign->getMissionsCount() &&
        !campaign::ui::lib::canTakeMissionReward(mission, false))
        return false;
    page_context::requestFeatureUpdate(campaign);
    return true;
}

bool BattleDebriefingVictoryPopup::_showRareUnitJournal() {
    if (!api::vyx_current_battle_context::isRareUnitMission())
        return false;
    PopupPage::show(kUnitsJournalPopup,
                    Params(ui_lib::resources::JournalPopupParam{kJournalSummonMode,
                                                                gameAPI::resource::Type::RareSummonVolume}),
                    this);
    return true;
}

void BattleDebriefingVictoryPopup::_exit(bool closeButton) {
    if (_showRareUnitJournal())
        return;
    if (!closeButton && _isCampaignFeature() && mNextMissionCheck && mNextMissionCheck())
        return;
    _leave();
}

// A won lesson of the tutorial goes on from the mode map, where the next
// lesson begins; any other battle goes back where it came from.
void BattleDebriefingVictoryPopup::_leave() {
    tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    if (battleFeatureType() == Feature::Type::TutorialLogic && tutorial && tutorial->finishWonLesson()) {
        page_context::gotoPageAfterContext(page_context::PageInfo(kModeMapPage));
        return;
    }
    page_context::goBackFromBattle(1, false);
}

void BattleDebriefingVictoryPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == kDisableAdsPopup && !isNoAdsOfferActive()) {
        if (UIElement* offer = getRoot()->findChild("NoAdsButton"))
            offer->setVisible(false);
        if (UIElement* button = getRoot()->getChildByPath("Screen.Button"))
            button->setPos({0.0f, button->getPos().y});
    }
    if (name == kUnitsJournalPopup)
        _leave();
}

// ---- The after-victory video

void BattleDebriefingVictoryPopup::_watchVideo() {
    if (!_isVideoBonusAvailable())
        return;
    mVideoCallback = std::make_shared<VideoCallback>(
        [this](bool watched, const gameAPI::Reward&) { _onVideoResult(watched); });
    video_ads::api::VideoAds::get()->getAfterWinLogic().show(mVideoCallback);
}

void BattleDebriefingVictoryPopup::_onVideoResult(bool watched) {
    // The logic runs a copy of the holder: dropping ours leaves it intact.
    mVideoCallback.reset();
    if (!watched)
        return;
    UIElement* gradient = getRoot()->getChildByPath("Screen.VideoRewards.Gradient");
    if (!gradient)
        return;
    gradient->getProp<UIPImage>()->setColor(0xFFFFD24Au);
    if (UIElement* text = gradient->getChild("Text")) {
        text->getProp<UIPLocalizable>()->setKey("IDS_BATTLE_DEBRIEFING_WIN_VIDEO_REWARD");
        text->getProp<UIPText>()->setColor(0xFFFFE950u);
    }
    if (UIElement* button = gradient->getChild("Button"))
        button->setVisible(false);
}

// ---- Closing

void BattleDebriefingVictoryPopup::_initHideUIEffect() {
    if (mCloseTimer.isActive())
        return;
    mCloseTimer = VantorTimer::create([this] { closeImmediately(); }, false, "", 0.001f);
}

void BattleDebriefingVictoryPopup::_runHideUIEffect() {}

void registerDebriefingVictoryPopup() {
    static PopupCreator<BattleDebriefingVictoryPopup> battleDebriefingVictoryPopup(
        BattleDebriefingVictoryPopup::getPageName(), {1, 1});
}

} // namespace battle::ui
