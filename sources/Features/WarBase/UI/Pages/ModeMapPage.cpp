#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Features/WarBase/Api/Buildings/ResearchCenterBuilding.h"
#include "sources/Features/WarBase/Api/Buildings/StorageBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace war_base::ui {
namespace mode_map_page {

using Type = gameAPI::Feature::Type;

constexpr std::array<const char*, 5> kConfigNames{"base", "recruiting", "promotion", "events",
                                                  "intelligence"};
constexpr const char* kHintDateKey = "hint_show_date";

plist::Elem remoteConfig(int index) {
    return plist::Elem(config::getNum() > index ? config::get(index) : nullptr);
}

ModeMapPage::UnlockRequirement readUnlockRequirement(ModeMapPage::ButtonType type) {
    const plist::Elem elem = remoteConfig(ModeMapPage::kUnlockConfig)
                                 .getElem("main_screen_buildings_unlock")
                                 .getElem(kConfigNames[size_t(type)]);
    ModeMapPage::UnlockRequirement requirement;
    if (!TOLMAR_SOFT_ASSERT(elem.getElem("stage").isValid()))
        return requirement;
    const int stage = elem.getElem("stage").getInt(3);
    const int mission = elem.getElem("mission").getInt(1);
    requirement.stage = stage > 0 ? uint32_t(stage - 1) : 0;
    const int mi = mission;
    requirement.mission = TOLMAR_SOFT_ASSERT(mi > 0) ? uint32_t(mi - 1) : 0;
    return requirement;
}

// One end of the hint's window; a missing record is stage 2, mission 1.
ModeMapPage::UnlockRequirement hintBound(const char* name) {
    const plist::Elem elem = remoteConfig(ModeMapPage::kHintConfig).getElem(name);
    ModeMapPage::UnlockRequirement bound{2, 1};
    if (!elem.isValid())
        return bound;
    bound.stage = uint32_t(gameAPI::countryFromString(elem.getElem("stage").getString("")));
    bound.mission = uint32_t(elem.getElem("mission").getInt(0));
    return bound;
}

const char* featureTitleKey(Type type) {
    switch (type) {
    case Type::Campaign:
        return "IDS_HUD_BUTTON_CAMPAIGN";
    case Type::CampaignSecond:
        return "IDS_MODE_MAP_BUILDING_RAILWAY";
    case Type::IdleQuests:
        return "IDS_MODE_MAP_BUILDING_RADAR";
    case Type::PeriodicEvent:
        return "IDS_MODE_MAP_BUILDING_PORT";
    case Type::WarBase:
        return "IDS_HUD_BUTTON_BASE";
    case Type::SingleArena:
        return "IDS_ARENA_SINGLE_MAIN_TITLE";
    case Type::RatingArena:
        return "IDS_RATING_ARENA_FEATURE_NAME";
    case Type::CampaignFaction:
        return "IDS_MODE_MAP_BUILDING_FACTION_CAMPAIGN";
    default:
        return "";
    }
}

UIElement* featureRewardsContent(const gameAPI::Reward& reward) {
    UIElement* content =
        ui_tools::createElem("Empty", 0, nullptr, UIElement::Align::Center, UIElement::Anchor::Center);
    content->setSize(glm::vec2(629.0f, 208.0f));
    UIElement* panel = ui_lib::reward::availableAt(reward, glm::vec2(0.0f), 0,
                                                   ui_lib::reward::LockedType::None, true, false, 0.3f);
    if (!panel)
        return content;
    content->addChild(panel);
    ui_lib::text::Info style;
    style.size = Font::Size(6);
    style.color = 0xFF000000u;
    UIElement* above =
        ui_lib::text::createLocalized("Text", "IDS_MODE_MAP_YOU_CAN_GET_SHORT", glm::vec2(629.0f, -1.0f),
                                      style, glm::vec2(0.0f, -10.0f), true);
    above->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::BottomCenter);
    panel->addChild(above);
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size(5);
    // The content's bottom is the dialog paper's, where its rim meets the
    // buttons: the line stands above the rim, clear of the button under it.
    UIElement* below =
        ui_lib::text::createLocalized("Info", "IDS_MODE_MAP_YOU_CAN_GET_INFO", glm::vec2(629.0f, -2.0f),
                                      style, glm::vec2(0.0f, 24.0f), true);
    below->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::BottomCenter);
    content->addChild(below);
    return content;
}

using Button = ModeMapPage::ButtonType;
using Reason = ModeMapPage::CanDoReason;

struct BuildingLook {
    const char* image;
    glm::vec2 pos;
    const char* titleKey;
    const char* descriptionKey;
    glm::vec2 bannerOffset;
};

constexpr std::array<BuildingLook, 5> kLooks{{
    {"mode_map_warbase", {200.0f, 127.5f}, "IDS_COMMON_BUTTON_BASE", "", {0.0f, -8.0f}},
    {"mode_map_recruiting",
     {-448.5f, -53.0f},
     "IDS_COMMON_BUTTON_RECRUITING",
     "IDS_MODE_MAP_DESC_RECRUITING",
     {20.0f, -4.0f}},
    {"mode_map_promotion",
     {-198.5f, 134.0f},
     "IDS_COMMON_BUTTON_PROMOTION",
     "IDS_MODE_MAP_DESC_PROMOTION",
     {0.0f, -6.0f}},
    {"mode_map_events",
     {17.0f, -96.5f},
     "IDS_COMMON_BUTTON_EVENTS",
     "IDS_MODE_MAP_DESC_EVENTS",
     {0.0f, 11.0f}},
    {"mode_map_intelligence",
     {387.5f, -75.0f},
     "IDS_COMMON_BUTTON_INTELLIGENCE",
     "IDS_MODE_MAP_DESC_INTELLIGENCE",
     {0.0f, -10.0f}},
}};
// Siblings of equal z keep the order they were made in.
constexpr std::array<Button, 5> kCreationOrder{Button::Events, Button::Intelligence, Button::Promotion,
                                               Button::Base, Button::Recruiting};

struct Possibilities {
    Button building;
    ui_tools::OpenedByCampaignCategory category;
    const char* param; // null: always
    std::vector<uint32_t> values;
};

const std::vector<Possibilities>& possibilityTable() {
    using Category = ui_tools::OpenedByCampaignCategory;
    static const std::vector<Possibilities> table{
        {Button::Recruiting, Category::RecruitTabs, "recruit_unlock_heroes", {3, 5, 7}},
        {Button::Recruiting, Category::RecruitTabs, "recruit_unlock_commanders", {115, 117, 119}},
        {Button::Recruiting, Category::RecruitTabs, "recruit_unlock_equip", {125, 127, 129}},
        {Button::Recruiting, Category::RecruitTabs, "recruit_unlock_medals", {130, 132, 134}},
        {Button::Recruiting, Category::RecruitTabs, "recruit_unlock_emblems", {135, 137, 139}},
        {Button::Promotion, Category::Num, nullptr, {25, 27, 122}},
        {Button::Events, Category::EventsButtons, "recon_ops", {28, 29}},
        {Button::Events, Category::EventsButtons, "military_training", {30, 31}},
        {Button::Events, Category::EventsButtons, "battle_pass_units", {32, 33}},
        {Button::Events, Category::EventsButtons, "battle_pass_oil", {34, 35}},
        {Button::Events, Category::EventsButtons, "summon_event", {40, 41}},
        {Button::Events, Category::EventsButtons, "activity_event", {96, 97, 95, 98, 104, 105}},
        {Button::Events, Category::EventsButtons, "newbie_tournament", {92, 93}},
        {Button::Events, Category::EventsButtons, "battle_pass_vip", {36}},
        {Button::Events, Category::EventsButtons, "battle_pass_gold", {38}},
    };
    return table;
}

bool isBeginnersTournamentOn() {
    const auto* tournament = tournaments_logic::api::BeginnersTournamentsLogic::get();
    return tournament && tournament->isActive(true);
}

bool isOpened(ui_tools::OpenedByCampaignCategory category, const char* name) {
    for (int param = 0; param < int(ui_tools::OpenedByCampaignParam::Num); ++param) {
        const auto value = static_cast<ui_tools::OpenedByCampaignParam>(param);
        if (std::string(ui_tools::getOpenedByCampaignParamName(value)) == name)
            return ui_tools::getOpenedByCampaign(ModeMapPage::kUnlockConfig, value, category);
    }
    return true;
}

std::vector<uint32_t> possibilitiesOf(Button type) {
    // The intelligence building stands for the beginners tournament while one
    // is on, else for the tops.
    if (type == Button::Intelligence)
        return isBeginnersTournamentOn() ? std::vector<uint32_t>{90, 91} : std::vector<uint32_t>{77};
    std::vector<uint32_t> out;
    for (const Possibilities& entry : possibilityTable())
        if (entry.building == type && (!entry.param || isOpened(entry.category, entry.param)))
            out.insert(out.end(), entry.values.begin(), entry.values.end());
    return out;
}

float screenScale() {
    const Render* render = render::get();
    const float s = render ? render->getScreenSize().x / ModeMapPage::kMapWidth : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

// A banner keeps its size on the screen at any map scale: its size becomes
// its creation size x 0.84 over the map's scale, about its centre, while its
// elements keep the map's scale from world to screen, so that each takes
// touches where it is drawn.
void fitBanner(UIElement* banner, const glm::vec2& creationSize, float mapScale) {
    banner->scaleToSize(creationSize * (ModeMapPage::kBannerScale / mapScale), true);
    banner->setScale(glm::vec2(mapScale), true);
}

std::vector<UIPLocalizable::FormatParam> lockParams(const ModeMapPage::UnlockRequirement& requirement) {
    return {{"&stage", std::to_string(requirement.stage + 1), nullptr, false},
            {"&mission", std::to_string(ModeMapPage::toShownMission(requirement.stage, requirement.mission)),
             nullptr, false}};
}

ui_lib::text::Info boldText(int size, uint32_t color, bool shadow) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size(size);
    style.color = color;
    style.shadow = shadow;
    return style;
}

struct ReasonLook {
    Reason reason;
    const char* icon;
    uint32_t glow;
};
constexpr std::array<ReasonLook, 4> kReasonLooks{{{Reason::Resources, "mode_map_resources", 0xFFFFC000u},
                                                  {Reason::BaseBuilding, "icon_builders", 0x43B666u},
                                                  {Reason::Research, "mode_map_researches", 0xB900D4u},
                                                  {Reason::Builder, "mode_map_builders", 0xFF00BAFFu}}};

// A building of the producing kinds stores something to collect.
bool hasResourceStorage(const api::WarBase& base) {
    using Type = api::Building::Type;
    for (Type type : {Type::Headquarters, Type::Airport, Type::OilPump, Type::ShootingRange})
        for (api::Building* building : base.getBuildings(type))
            if (const auto* storage = dynamic_cast<const api::StorageBuilding*>(building))
                if (storage->getCapacity() > 0)
                    return true;
    return false;
}

bool canStartResearch(const api::WarBase& base) {
    const std::vector<api::Building*> centers = base.getBuildings(api::Building::Type::ResearchCenter);
    const auto* center =
        centers.empty() ? nullptr : dynamic_cast<const api::ResearchCenterBuilding*>(centers[0]);
    return center && center->hasAvailableResearch();
}

} // namespace mode_map_page

using namespace mode_map_page;

ModeMapPage::UnlockRequirement ModeMapPage::getUnlockRequirement(ButtonType type) {
    if (int(type) < 0 || int(type) > int(ButtonType::Intelligence))
        return UnlockRequirement{};
    return readUnlockRequirement(type);
}

bool ModeMapPage::isUnlocked(const UnlockRequirement& requirement) {
    // Reported in the words of the check, so logs name the missing feature.
    if (!TOLMAR_SOFT_ASSERT(campaign::api::CampaignFacts::get() != nullptr))
        return false;
    return campaign::api::CampaignFacts::get()->isMissionReached(requirement.stage, requirement.mission + 1);
}

ModeMapPage::ButtonType ModeMapPage::toButtonType(const gameAPI::Feature& feature) {
    return feature.getType() == Type::WarBase ? ButtonType::Base : ButtonType::Num;
}

void ModeMapPage::_showCampaignRequirementHint(gameAPI::Feature& feature) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const UnlockRequirement from = hintBound("campaign_requirement_hint_min");
    const UnlockRequirement to = hintBound("campaign_requirement_hint_max");
    if (!campaign || !campaign->isMissionAvailable(from.stage, from.mission) ||
        campaign->isMissionAvailable(to.stage, to.mission))
        return;
    char group[16];
    std::snprintf(group, sizeof(group), "%d", int(feature.getType()));
    const int64_t shown = feature.getSavedData(kHintDateKey, group).getInt64(0);
    const int64_t today = api_tools::getServerDay();
    if (shown >= today)
        return;
    showFeatureRewards(feature.getType());
    feature.setSavedData(today, kHintDateKey, group);
}

void ModeMapPage::showFeatureRewards(gameAPI::Feature::Type type) {
    // A mode without rewards to show has no entry.
    const config::OptionalKeys optional;
    const plist::Elem record =
        remoteConfig(kHintConfig).getElem(gameAPI::Feature::typeToString(type)).getElem("rewards");
    if (!record.isValid())
        return;
    const gameAPI::Reward reward = gameAPI::Reward::fromPlist(record);
    if (reward.isEmpty())
        return;
    YesNoDialog::DialogButton buttons[] = {{0, ui_tools::localize("IDS_COMMON_BUTTON_OK")}};
    YesNoDialog::PopupParam param(0, featureTitleKey(type), featureRewardsContent(reward), buttons, 1, false,
                                  false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

uint32_t ModeMapPage::toShownMission(uint32_t stage, uint32_t mission) {
    uint32_t shown = mission + 1;
    const PlayerProfile* profile = gameAPI::context::getPlayerProfile();
    if (stage + 1 == 1 && shown > 3 && profile && profile->getGameplayType() == 3)
        shown -= 3;
    return shown;
}

int ModeMapPage::toShownProgress(int64_t remaining, int64_t buildTime) {
    double progress = 1.0;
    if (buildTime > 0) {
        const double quotient = double(remaining) / double(buildTime);
        progress = quotient < 0.0 ? 1.0 : std::max(0.0, 1.0 - quotient);
    }
    return std::clamp(int(std::floor(progress * 100.0)), 1, 99);
}

std::vector<ModeMapPage::CanDoReason> ModeMapPage::getCanDoReasons(ButtonType type) {
    std::vector<CanDoReason> reasons;
    if (type == ButtonType::Intelligence) {
        if (isBeginnersTournamentOn())
            reasons.push_back(CanDoReason::Tournament);
        return reasons;
    }
    const api::WarBase* base = api::WarBase::get();
    if (type != ButtonType::Base || !base)
        return reasons;
    if (base->getBuildState() == 1) {
        reasons.push_back(CanDoReason::BaseBuilding);
        return reasons;
    }
    if (canStartResearch(*base))
        reasons.push_back(CanDoReason::Research);
    if (hasResourceStorage(*base))
        reasons.push_back(CanDoReason::Resources);
    if (base->getBusyBuildersCount() < base->getBuildersCount())
        reasons.push_back(CanDoReason::Builder);
    return reasons;
}

ModeMapPage::ModeMapPage() = default;

ModeMapPage::~ModeMapPage() = default;

UIElement* ModeMapPage::_createRootElem(const Params& params) {
    if (Render* render = render::get()) {
        if (mLayerScaleId != 0)
            render->removeLayerScale(mLayerScaleId);
        mLayerScaleId = render->addLayerScale(1, 3000, 1.0f);
    }
    return MainMenuPage::_createRootElem(params);
}

void ModeMapPage::_onClose() {
    if (Render* render = render::get())
        render->removeLayerScale(std::exchange(mLayerScaleId, 0));
    mBanners.clear();
    if (UIElement* root = std::exchange(mMapRoot, nullptr))
        root->destroy();
    for (Sprite* tile : mTiles)
        Sprite::destroy(tile);
    mTiles.clear();
    MainMenuPage::_onClose();
}

void ModeMapPage::_onShow() {
    if (units_logic::api::UnitRisingLogic* rising = units_logic::api::getUnitRisingLogic())
        rising->collectUnitsForAutoRise();
    if (player_info::api::InviteFriendsLogic* invite = player_info::api::InviteFriendsLogic::get())
        invite->refreshAvailability();
    MainMenuPage::_onShow();
    _createMap();
    _onScreenResize();
    if (getOnShownCallback())
        getOnShownCallback()();
    else
        ui_popup_queue::checkShopOffers();
    for (unsigned short id : {kScreenResized, event::number(game_event::Id::BeginnersTournamentChanged),
                              event::number(game_event::Id::BeginnersTournamentRatingLoaded)})
        regEvent(id, [this, id](void* param) { _onEvent(id, param); });
}

void ModeMapPage::_onHUDShown() {
    // The HUD's own follow-ups (running strings, markers) belong to the base page.
    video_ads::ui::lib::tryShowMegaForceAd(0, nullptr, false);
}

void ModeMapPage::_onEvent(unsigned short id, void* param) {
    MainMenuPage::_onEvent(id, param);
    if (id == kScreenResized)
        _onScreenResize();
    else if (id == event::number(game_event::Id::BeginnersTournamentChanged) ||
             id == event::number(game_event::Id::BeginnersTournamentRatingLoaded))
        _showTournamentPlace();
}

void ModeMapPage::_showTournamentPlace() {
    using tournaments_logic::api::BeginnersTournamentsLogic;
    UIElement* text = mMapRoot ? mMapRoot->getChildByPath("Building_4.Root.Banner.BG.TopText") : nullptr;
    const BeginnersTournamentsLogic* tournament = BeginnersTournamentsLogic::get();
    if (!text || !tournament)
        return;
    const std::string place = std::to_string(tournament->getPlayer().place);
    ui_tools::changeText(text,
                         ui_tools::localizeWithParams("IDS_MODE_MAP_BEGINNERS_TOURNAMENTS_YOUR_POSITION",
                                                      {{"&place", place, nullptr, false}})
                             .c_str());
}

void ModeMapPage::onPopupClosed(const std::string& name, const Params& params) {
    if (name == YesNoDialog::getPageName() && std::exchange(mBuildDialogShown, false))
        PopupPage::show("BuildWarbasePopup", nullptr);
    MainMenuPage::onPopupClosed(name, params);
}

bool ModeMapPage::_processInputEvent(InputEvent& touch) {
    const bool free = MainMenuPage::_processInputEvent(touch);
    // The map hangs under the screen, not under the page's root.
    if (free && mMapRoot)
        mMapRoot->dispatchTouch(touch);
    return free;
}

std::vector<UIElement*> ModeMapPage::getTouchRoots() {
    std::vector<UIElement*> roots = MainMenuPage::getTouchRoots();
    if (mMapRoot)
        roots.push_back(mMapRoot);
    return roots;
}

bool ModeMapPage::_updateQuestsMarkers() {
    bool placed = false;
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        UIElement* target =
            info.kind == 4 && mMapRoot ? mMapRoot->getChildByPath(info.elementPath.c_str()) : nullptr;
        if (!target)
            continue;
        const bool newElem = ui_tools::getNewElemFlag();
        ui_tools::setNewElemFlag(false);
        ui_quests_markers::createMarkerElem(info.id, mMapRoot, target, 100, ui_quests_markers::ClickNone);
        ui_tools::setNewElemFlag(newElem);
        placed = true;
    }
    return MainMenuPage::_updateQuestsMarkers() || placed;
}

// ---- The map

void ModeMapPage::_createMap() {
    mBanners.clear();
    for (int k = 1; k <= 9; ++k) {
        char name[16];
        std::snprintf(name, sizeof(name), "mode_map_%02d", k);
        if (Sprite* tile = tools::createSprite(
                name, 1, {float((k - 1) % 3) * 448.0f, float((k - 1) / 3) * 313.0f}, 0, 0, true))
            mTiles.push_back(tile);
    }
    const bool newElem = ui_tools::getNewElemFlag();
    ui_tools::setNewElemFlag(false);
    mMapRoot = ui_tools::createElem("MapViewRoot", 1, UIElement::getScreen(), UIElement::Align::TopLeft,
                                    UIElement::Anchor::TopLeft);
    mMapRoot->setSize(glm::vec2(kMapWidth, kMapHeight));
    for (ButtonType type : kCreationOrder)
        _createBuilding(type);
    for (int type = 0; type < int(ButtonType::Num); ++type) {
        char path[32];
        std::snprintf(path, sizeof(path), "Building_%d.Root", type);
        if (UIElement* root = mMapRoot->getChildByPath(path))
            _updateBanner(root);
    }
    ui_tools::setNewElemFlag(newElem);
}

void ModeMapPage::_createBuilding(ButtonType type) {
    const BuildingLook& look = kLooks[size_t(type)];
    const UnlockRequirement requirement = getUnlockRequirement(type);
    const bool unlocked = isUnlocked(requirement);
    char name[16];
    std::snprintf(name, sizeof(name), "Building_%u", unsigned(type));
    UIElement* building = ui_lib::image::create(name, look.image, look.pos);
    building->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::Center);
    mMapRoot->addChild(building);
    UIElement* button =
        ui_tools::createElem("Button", 0, building, UIElement::Align::Center, UIElement::Anchor::Center);
    button->setSize(glm::vec2(10.0f));
    UIElement* root =
        ui_tools::createElem("Root", 0, building, UIElement::Align::Center, UIElement::Anchor::Center);
    root->setSize(glm::vec2(10.0f));
    // Every banner lies above every building.
    root->setGlobalZOrder(16);
    root->setTag(int(type));
    if (unlocked) {
        button->getProp<UIPButton>()->setClickCallback([this, type] { _onButton(type); });
        return;
    }
    building->setColorMatrix(0.0f, 0.0f, 1.0f, false);
    UIElement* dark = ui_lib::image::create("Image", look.image, glm::vec2(0.0f));
    dark->getProp<UIPImage>()->setColor(0xFF000000u);
    dark->setAlpha(0.5f, false);
    dark->setZOrder(1);
    building->addChild(dark);
    button->getProp<UIPButton>()->setClickCallback([requirement] {
        InGameNotification::show(
            ui_tools::localizeWithParams("IDS_MODE_MAP_LOCK_WARNING_CAMPAIGN_FULL", lockParams(requirement))
                .c_str());
    });
}

void ModeMapPage::_forgetBanner(UIElement* banner) {
    mBanners.erase(std::remove_if(mBanners.begin(), mBanners.end(),
                                  [banner](const auto& entry) { return entry.first == banner; }),
                   mBanners.end());
}

void ModeMapPage::_updateBanner(UIElement* root) {
    const auto type = static_cast<ButtonType>(root->getTag());
    const bool locked = !isUnlocked(getUnlockRequirement(type));
    const std::vector<CanDoReason> reasons = getCanDoReasons(type);
    if (UIElement* old = root->getChild("Banner")) {
        _forgetBanner(old);
        old->destroy();
    }
    _createBanner(root, type, locked, reasons);
    UIElement* banner = root->getChild("Banner");
    UIElement* button = root->getParent() ? root->getParent()->getChild("Button") : nullptr;
    if (!banner || !button)
        return;
    const glm::vec2 old = button->getSize();
    const glm::vec2 size{std::max(old.x, banner->getSize().x + 32.0f),
                         std::max(old.y, old.y / 2.0f + banner->getSize().y / 2.0f - banner->getPos().y)};
    button->setSize(size);
    button->setPos(glm::vec2(button->getPos().x, (old.y - size.y) / 2.0f), true);
}

void ModeMapPage::_createBanner(UIElement* root, ButtonType type, bool locked,
                                const std::vector<CanDoReason>& reasons) {
    const BuildingLook& look = kLooks[size_t(type)];
    const uint32_t bar = locked ? 0x292929u : 0xFFE798u;
    const uint32_t titleColor = locked ? 0xFFDFDFDFu : 0xFF282014u;
    UIElement* title =
        ui_lib::text::createLocalized("Title", look.titleKey, glm::vec2(250.0f, -1.0f),
                                      boldText(8, titleColor, false), glm::vec2(-5.0f, 0.0f), true);
    const float minimum = type == ButtonType::Base ? 250.0f : 200.0f;
    float width = title->getSize().x + 60.0f;
    if (width < minimum) {
        width = minimum;
        title->setPos(glm::vec2(0.0f), true);
    }
    UIElement* banner =
        ui_lib::line::create("Banner", glm::vec2(width, 26.0f), look.bannerOffset + glm::vec2(0.0f, -130.0f),
                             0xFF000000u | bar, 1.0f);
    banner->addChild(title);
    root->addChild(banner);
    mBanners.emplace_back(banner, banner->getSize());
    const std::vector<uint32_t> possibilities = locked ? std::vector<uint32_t>() : possibilitiesOf(type);
    if (!possibilities.empty()) {
        UIElement* marker = UIPNotification::createForPossibilities(glm::vec2(0.0f), possibilities, -1, 0.6f);
        marker->setAlign(UIElement::Align::CenterLeft);
        banner->addChild(marker);
    }
    if (locked) {
        UIElement* area = ui_lib::text_area::createTinted("TextArea", glm::vec2(width, 76.0f),
                                                          glm::vec2(0.0f), 0xFF921D1Du, 0.7f);
        area->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
        area->setZOrder(-1);
        banner->addChild(area);
        UIElement* text = ui_lib::text::create(
            ui_tools::localizeWithParams("IDS_MODE_MAP_LOCK_WARNING_CAMPAIGN",
                                         lockParams(getUnlockRequirement(type)))
                .c_str(),
            glm::vec2(width - 10.0f, -2.0f), boldText(8, 0xFFFFFFFFu, true), glm::vec2(0.0f, 11.0f), true);
        area->addChild(text);
        banner->addChild(ui_lib::image::create("icon_lock", glm::vec2(0.0f, 76.0f)));
    } else {
        if (!reasons.empty())
            _addReasons(banner, type, reasons);
        if (type == ButtonType::Base)
            if (UIElement* offer = createBuildingsOfferIcon(width / 2.0f, 0.0f))
                banner->addChild(offer);
    }
    const auto info = [type] {
        if (type == ButtonType::Base)
            showFeatureRewards(gameAPI::Feature::Type::WarBase);
        else
            showBuildingInfo(type);
    };
    UIElement* empty =
        ui_tools::createElem("Empty", 0, banner, UIElement::Align::CenterRight, UIElement::Anchor::Center);
    empty->setPos(glm::vec2(15.0f, 0.0f), true);
    UIElement* infoButton = ui_tools::createButton(empty, glm::vec2(21.0f), "button_info_5");
    if (infoButton) {
        infoButton->getProp<UIPButton>()->setTouchPadding(glm::vec2(10.0f));
        infoButton->getProp<UIPButton>()->setClickCallback(info);
        if (locked)
            infoButton->setColorMatrix(0.0f, 0.0f, 1.0f, true);
    }
    fitBanner(banner, mBanners.back().second, screenScale());
}

void ModeMapPage::_addReasons(UIElement* banner, ButtonType type, const std::vector<CanDoReason>& reasons) {
    const bool tall = type == ButtonType::Base || type == ButtonType::Intelligence;
    UIElement* back =
        ui_lib::text_area::createTinted("BG", glm::vec2(banner->getSize().x, tall ? 87.90476f : 61.904762f),
                                        glm::vec2(0.0f), 0xFF000000u, 0.5f);
    back->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
    back->setZOrder(-1);
    banner->addChild(back);
    if (type == ButtonType::Intelligence)
        _addTournamentTexts(back);
    if (type != ButtonType::Base)
        return;
    std::vector<UIElement*> icons;
    bool progress = false;
    for (CanDoReason reason : reasons) {
        const auto look = std::find_if(kReasonLooks.begin(), kReasonLooks.end(),
                                       [reason](const ReasonLook& each) { return each.reason == reason; });
        if (look == kReasonLooks.end())
            continue;
        UIElement* icon = ui_lib::image::create(look->icon, glm::vec2(0.0f), 0.6f);
        UIElement* glow = ui_lib::image::create("glow", glm::vec2(0.0f));
        glow->setSize(glm::vec2(120.0f));
        glow->getProp<UIPImage>()->setAdditive(true);
        glow->getProp<UIPImage>()->setColor(0xFF000000u | look->glow);
        glow->setAlpha(0.5f, false);
        glow->setZOrder(-1);
        icon->addChild(glow);
        if (reason == CanDoReason::BaseBuilding) {
            const api::WarBase* base = api::WarBase::get();
            const int64_t remaining = base ? int64_t(api_tools::getSecondsUntil(base->getBuildEndTime())) : 0;
            const int64_t buildTime = battle::api::vyx_current_battle_context::getWarbaseBuildTime();
            const int percent = toShownProgress(remaining, buildTime);
            UIElement* holder = ui_tools::createElem("ProgressBar", -2, icon, UIElement::Align::Center,
                                                     UIElement::Anchor::CenterLeft);
            holder->setPos(glm::vec2(0.0f, -2.0f), true);
            holder->setScale(glm::vec2(2.0f), true);
            UIElement* bar =
                ui_lib::progress_bar::createThinColor1(glm::vec2(60.0f, 8.0f), glm::vec2(0.0f), true);
            holder->addChild(bar);
            ui_lib::progress_bar::setValue(uint64_t(percent), 100, bar);
            char text[8];
            std::snprintf(text, sizeof(text), "%d%%", percent);
            bar->addChild(ui_lib::text::create(text, glm::vec2(800.0f, -1.0f), boldText(6, 0xFFFFFFFFu, true),
                                               glm::vec2(6.0f, 0.0f), true));
            progress = true;
        }
        if (reason == CanDoReason::Resources)
            _addCollectCountdown(icon);
        back->addChild(icon);
        icons.push_back(icon);
    }
    const float first = -37.5f * float(icons.size() - 1) - (progress ? 50.0f : 0.0f);
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i]->setPos(glm::vec2(first + 75.0f * float(i), 14.0f), true);
}

void ModeMapPage::_addCollectCountdown(UIElement* icon) {
    const api::WarBase* base = api::WarBase::get();
    const int64_t next = base ? base->getNextCollectTime() : 0;
    if (api_tools::getSecondsUntil(next) == 0)
        return;
    // The text lies on its banner, which holds it wherever the icon ends.
    UIElement* back = ui_lib::image::create("TextBanner", "hud_button_text_banner", glm::vec2(0.0f, 18.0f));
    back->getProp<UIPImage>()->setColor(0xFF000000u);
    back->setAlpha(0.5f, false);
    icon->addChild(back);
    UIElement* text = ui_lib::text::create("Text", "", glm::vec2(800.0f, -1.0f),
                                           boldText(5, 0xFFFFFFFFu, true), glm::vec2(0.0f), true);
    back->addChild(text);
    text->getProp<UIPTimer>()->start(
        [next] { return api_tools::getSecondsUntil(next); },
        [this, alive = getLivenessToken()](UIElement* owner, unsigned int seconds) {
            if (seconds > 0) {
                ui_tools::changeText(owner, ui_tools::timeToShortString(seconds, false).data());
                return;
            }
            // Collectable now: the banner is made anew without the countdown.
            UIElement* root =
                !alive.expired() && mMapRoot ? mMapRoot->getChildByPath("Building_0.Root") : nullptr;
            if (root)
                _updateBanner(root);
        });
}

void ModeMapPage::_addTournamentTexts(UIElement* back) {
    using tournaments_logic::api::BeginnersTournamentsLogic;
    const BeginnersTournamentsLogic* tournament = BeginnersTournamentsLogic::get();
    if (!tournament)
        return;
    const uint64_t gold = BeginnersTournamentsLogic::cfg_prize(1, 0, tournament->getNumber())
                              .getResources()
                              .getAmount(gameAPI::resource::Type::Gold);
    if (gold == 0)
        return;
    ui_lib::text::Info style = boldText(7, 0xFFFFFFFFu, true);
    style.shadowOffset = glm::vec2(0.0f, 2.0f);
    const std::string place = std::to_string(tournament->getCurPlace());
    back->addChild(
        ui_lib::text::create("TopText",
                             ui_tools::localizeWithParams("IDS_MODE_MAP_BEGINNERS_TOURNAMENTS_YOUR_POSITION",
                                                          {{"&place", place, nullptr, false}})
                                 .c_str(),
                             glm::vec2(800.0f, -1.0f), style, glm::vec2(0.0f, -1.0f), true));
    const std::string value =
        ui_tools::numberToString(int(std::min<uint64_t>(gold, INT32_MAX)), false).data();
    back->addChild(
        ui_lib::text::create("BottomText",
                             ui_tools::localizeWithParams("IDS_MODE_MAP_BEGINNERS_TOURNAMENTS_FIRST_REWARD",
                                                          {{"&value", value, nullptr, false}})
                                 .c_str(),
                             glm::vec2(800.0f, -1.0f), style, glm::vec2(0.0f, 26.0f), true));
}

void ModeMapPage::showBuildingInfo(ButtonType type) {
    const BuildingLook& look = kLooks[size_t(type)];
    YesNoDialog::DialogButton buttons[] = {{0, ui_tools::localize("IDS_COMMON_BUTTON_OK")}};
    YesNoDialog::PopupParam param(0, look.titleKey, look.descriptionKey, buttons, 1, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

void ModeMapPage::_onButton(ButtonType type) {
    switch (type) {
    case ButtonType::Base: {
        api::WarBase* base = api::WarBase::get();
        const uint32_t state = base ? base->getBuildState() : 1;
        if (state == 2) {
            BasePage::changePage("WarBasePage", Params(), kFadeTime);
        } else if (state == 0) {
            base->startBuild();
            if (UIElement* root = mMapRoot->getChildByPath("Building_0.Root"))
                _updateBanner(root);
            mBuildDialogShown = true;
            YesNoDialog::DialogButton buttons[] = {{0, ui_tools::localize("IDS_MODE_MAP_BUILD_BASE_BUTTON")}};
            YesNoDialog::PopupParam param(0, "IDS_MODE_MAP_BUILD_BASE_TITLE", "IDS_MODE_MAP_BUILD_BASE_BODY",
                                          buttons, 1, false, false);
            YesNoDialog::PopupParam* pointer = &param;
            // Its closing opens the build popup.
            PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), this);
        }
        break;
    }
    case ButtonType::Recruiting:
        PopupPage::show("SummonPopup", nullptr);
        break;
    case ButtonType::Promotion:
        PopupPage::show("PromotePopup", nullptr);
        break;
    case ButtonType::Events:
        PopupPage::show("ChooseEventPopup", nullptr);
        break;
    case ButtonType::Intelligence:
        PopupPage::show(isBeginnersTournamentOn() ? "BeginnersTournamentPopup" : "TopsPopup", nullptr);
        break;
    default:
        break;
    }
}

void ModeMapPage::_onScreenResize() {
    const float s = screenScale();
    if (Render* render = render::get()) {
        render->setLayerScale(mLayerScaleId, s);
        render->getCamera2D().setPosition({672.0f * s, 470.0f * s});
    }
    if (mMapRoot)
        mMapRoot->setScale(glm::vec2(s), true);
    for (const auto& [banner, size] : mBanners)
        fitBanner(banner, size, s);
}

} // namespace war_base::ui
