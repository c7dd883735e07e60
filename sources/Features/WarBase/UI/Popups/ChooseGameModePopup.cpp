#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Features/WarBase/UI/Popups/chooser_frame.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace war_base::ui {

glm::vec2 ChooseGameModePopup::msScrollOffset{0.0f, 0.0f};

namespace choose_game_mode_popup {

using Type = gameAPI::Feature::Type;
using Resource = gameAPI::resource::Type;
using Align = UIElement::Align;
using RatingArenaTab = rating_arena::ui::RatingArenaMainPopup::GlobalTabType;

constexpr Type kTable[] = {Type::Campaign,    Type::IdleQuests, Type::PeriodicEvent,   Type::SingleArena,
                           Type::RatingArena, Type::Alliances,  Type::CampaignFaction, Type::CampaignSecond};
constexpr float kCardStep = 245.0f;
constexpr glm::vec2 kNamePos{0.0f, -236.0f};
constexpr float kFadeTime = 0.3f;
constexpr int kCampaignMission = 1;

std::vector<Resource> hintResources(Type type) {
    switch (type) {
    case Type::PeriodicEvent:
        return {Resource::CommanderExp, Resource::SingleArenaCurrency, Resource::Oil, Resource::Steel};
    case Type::RatingArena:
        return {Resource::Gold, Resource::RatingArenaCurrency, Resource::Money};
    case Type::CampaignFaction:
        return {Resource::Chevron, Resource::UnitExp};
    default:
        return {};
    }
}

const char* hintImage(Type type) {
    switch (type) {
    case Type::PeriodicEvent:
        return "hint_periodic_event";
    case Type::RatingArena:
        return "hint_rating_arena";
    case Type::CampaignFaction:
        return "hint_campaign_faction";
    default:
        return "";
    }
}

// Seconds the mode's countdown starts from; 0 for a mode without one.
uint32_t countdownSeconds(Type type) {
    switch (type) {
    case Type::RatingArena: {
        const auto* logic = rating_arena::api::RatingArenaBattleLogic::get();
        const bool hasTokens = PlayerProfile::getResources().getAmount(Resource::RatingArenaAttackToken) != 0;
        return logic && !hasTokens ? logic->getSecondsUntilNextToken() : 0;
    }
    case Type::PeriodicEvent: {
        const auto* event = periodic_event::api::PeriodicEvent::get();
        return event && !event->hasOpenPreviousMission() ? event->getSecondsToNextDay() : 0;
    }
    case Type::CampaignFaction: {
        auto* feature = campaign_faction::api::CampaignFaction::get();
        if (!feature)
            return 0;
        const int64_t end = feature->getMissionsLogic(0)->getEndTimestamp();
        return api_tools::isInFuture(end) ? api_tools::getSecondsUntil(end) : 0;
    }
    default:
        return 0;
    }
}

// The page of a mode that lives on its own page, fetched first when out of
// date.
void openModePage(Type type, const char* page) {
    const gameAPI::Feature* feature = gameAPI::context::getFeatureByType(type);
    if (!TOLMAR_SOFT_ASSERT(feature))
        return;
    if (feature->isOutOfDate()) {
        page_hooks::gotoPageAfterContext(page, UniParam<1024u>());
        return;
    }
    BasePage::changePage(page, Page::Params(), kFadeTime);
}

} // namespace choose_game_mode_popup

using namespace choose_game_mode_popup;
using chooser_frame::boldText;

// ---- The page hook

void ChooseGameModePopup::init() {
    event::regHandler(game_event::Id::PageState, _onPageEvent);
}

void ChooseGameModePopup::deinit() {
    event::unregHandler(game_event::Id::PageState, _onPageEvent);
}

void ChooseGameModePopup::_onPageEvent(unsigned short id, void* param) {
    if (id != event::number(game_event::Id::PageState) || !param)
        return;
    const PageStateEvent* record = event::payload<game_event::Id::PageState>(param);
    if (record->state != BasePage::StateCreated || !dynamic_cast<battle::ui::BattlePageBase*>(record->page))
        return;
    game_mode_chooser::setBattleStarted(true);
    msScrollOffset = glm::vec2(0.0f);
}

// ---- The table

gameAPI::Feature* ChooseGameModePopup::_getFeature(Type type) {
    if (std::find(std::begin(kTable), std::end(kTable), type) == std::end(kTable))
        return nullptr;
    return gameAPI::context::getFeatureByType(type);
}

const char* ChooseGameModePopup::_getTitleKey(Type type) {
    switch (type) {
    case Type::Campaign:
        return "IDS_HUD_BUTTON_CAMPAIGN";
    case Type::IdleQuests:
        return "IDS_MODE_MAP_BUILDING_RADAR";
    case Type::PeriodicEvent:
        return "IDS_MODE_MAP_BUILDING_PORT";
    case Type::SingleArena:
        return "IDS_ARENA_SINGLE_MAIN_TITLE";
    case Type::RatingArena:
        return "IDS_RATING_ARENA_FEATURE_NAME";
    case Type::Alliances:
        return "IDS_ALLIANCES_WAR_FEATURE_NAME";
    case Type::CampaignFaction:
        return "IDS_MODE_MAP_BUILDING_FACTION_CAMPAIGN";
    case Type::CampaignSecond:
        return "IDS_MODE_MAP_BUILDING_RAILWAY";
    default:
        return "";
    }
}

const char* ChooseGameModePopup::_getImageName(Type type) {
    switch (type) {
    case Type::Campaign:
        return "game_modes_campaign";
    case Type::IdleQuests:
        return "game_modes_idle_quests";
    case Type::PeriodicEvent:
        return "game_modes_periodic_event";
    case Type::SingleArena:
        return "game_modes_single_arena";
    case Type::RatingArena:
        return "game_modes_rating_arena";
    case Type::Alliances:
        return "game_modes_battle_of_alliances";
    case Type::CampaignFaction:
        return "game_modes_campaign_faction";
    case Type::CampaignSecond:
        return "game_modes_campaign_second";
    default:
        return "";
    }
}

std::vector<uint32_t> ChooseGameModePopup::_getPossibilities(Type type) {
    switch (type) {
    case Type::Campaign: {
        const Page* page = page_manager::getCurrentPage();
        if (page && page->getName() == "CampaignPage")
            return {};
        return {151};
    }
    case Type::IdleQuests:
        return {14, 15};
    case Type::PeriodicEvent:
        return {13};
    case Type::SingleArena:
        return {89, 94};
    case Type::RatingArena:
        return {109, 107};
    case Type::Alliances:
        return {110, 111};
    case Type::CampaignFaction:
        return {140, 141};
    case Type::CampaignSecond:
        return {10};
    default:
        return {};
    }
}

void ChooseGameModePopup::_openMode(Type type) {
    switch (type) {
    case Type::Campaign:
        BasePage::changePage("CampaignPage", Page::Params(), kFadeTime);
        break;
    case Type::CampaignSecond:
        PopupPage::show("CampaignSecondMainPopup", nullptr);
        break;
    case Type::IdleQuests:
        idle_quests::ui::IdleQuestsPopup::open();
        break;
    case Type::PeriodicEvent:
        periodic_event::ui::lib::goToEvent();
        break;
    case Type::SingleArena: {
        const auto* tournament = single_arena::api::SingleArenaTournament::get();
        PopupPage::show(tournament && tournament->isActive() ? "SingleArenaMainPopup"
                                                             : "SingleArenaLeaguesPopup",
                        nullptr);
        break;
    }
    case Type::RatingArena:
        rating_arena::ui::RatingArenaMainPopup::open(nullptr, RatingArenaTab::Arena);
        break;
    case Type::Alliances:
        rating_arena::ui::RatingArenaMainPopup::open(nullptr, RatingArenaTab::AllianceWar);
        break;
    case Type::CampaignFaction:
        openModePage(type, "CampaignFactionPage");
        break;
    default:
        break;
    }
}

// ---- Which modes are listed

std::vector<ChooseGameModePopup::ModeInfo> ChooseGameModePopup::_collectModes() {
    std::vector<ModeInfo> modes;
    for (Type type : kTable) {
        // A mode whose feature is absent has nothing to open.
        const gameAPI::Feature* feature = _getFeature(type);
        if (!feature)
            continue;
        const gameAPI::Feature::UnlockCondition& condition = feature->getUnlockCondition();
        ModeInfo info{type, 0, false};
        if (condition.kind == kCampaignMission) {
            info.progress = int32_t(condition.value * 100 + condition.mission);
            info.locked = !feature->isUnlockConditionMet();
        }
        modes.push_back(info);
    }
    return modes;
}

std::vector<ChooseGameModePopup::ModeInfo> ChooseGameModePopup::_listedModes() {
    std::vector<ModeInfo> modes = _collectModes();
    std::stable_sort(modes.begin(), modes.end(),
                     [](const ModeInfo& a, const ModeInfo& b) { return a.progress < b.progress; });
    std::vector<ModeInfo> listed;
    int32_t threshold = -1;
    for (const ModeInfo& mode : modes) {
        if (mode.type != Type::Campaign && mode.progress == 0)
            continue;
        if (mode.type == Type::Alliances) {
            const auto* alliances = alliances::api::Alliances::get();
            if (!alliances || !alliances->isInAllianceWar())
                continue;
        }
        if (threshold == -1) {
            if (mode.locked)
                threshold = mode.progress;
        } else if (mode.progress > threshold) {
            break;
        }
        listed.push_back(mode);
    }
    return listed;
}

// ---- Showing

void ChooseGameModePopup::_onShow() {
    game_mode_chooser::setBattleStarted(false);
    PopupPage::_onShow();
    chooser_frame::create(getRoot(), "IDS_GAME_MODES_POPUP_TITLE", [this] { _close(); });
    _content();
}

void ChooseGameModePopup::_content() {
    UIElement* screen = getRoot()->getChild("Screen");
    UIPScroller* scroll = screen->getChild("Scroller")->getProp<UIPScroller>();
    scroll->clear(true);
    float x = 0.0f;
    for (const ModeInfo& mode : _listedModes()) {
        UIElement* card = _createCard(mode);
        card->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        card->setPos(glm::vec2(x, -27.0f));
        card->setZOrder(80);
        scroll->addElement(card);
        x += kCardStep;
    }
    chooser_frame::fitScroller(screen);
    if (std::fabs(msScrollOffset.x) >= 0.001f)
        scroll->scrollTo(msScrollOffset);
}

UIElement* ChooseGameModePopup::_createCard(const ModeInfo& mode) {
    const std::string name = std::to_string(int(mode.type));
    UIElement* card = ui_lib::image::create(name.c_str(), "game_modes_item", glm::vec2(0.0f));
    const std::vector<uint32_t> possibilities = _getPossibilities(mode.type);
    if (!possibilities.empty())
        card->addChild(
            UIPNotification::createForPossibilities(glm::vec2(112.0f, -249.0f), possibilities, -1, 0.8f));
    gameAPI::Feature* feature = _getFeature(mode.type);
    if (feature->isUnlockConditionMet())
        _addUnlockedContent(card, *feature, mode.type);
    else
        _addLockedContent(card, *feature, mode.type);

    String title(ui_tools::localize(_getTitleKey(mode.type)));
    title.toUpper();
    UIElement* text = ui_lib::text::create("Name", title.data(), glm::vec2(200.0f, -2.0f), boldText(7, true),
                                           kNamePos, false);
    ui_tools::setAnchor(text, Align::TopCenter);
    text->setZOrder(10);
    card->addChild(text);
    return card;
}

void ChooseGameModePopup::_addUnlockedContent(UIElement* card, gameAPI::Feature& feature, Type type) {
    if (feature.isLocked())
        feature.unlock();
    UIElement* button = ui_tools::createElem("Button", 0, card, Align::Center, Align::Center);
    button->setSize(glm::vec2(10.0f));
    button->setPos(glm::vec2(0.0f, 4.0f));
    UIPButton* prop = button->getProp<UIPButton>();
    prop->setStateInfo(0, _getImageName(type));
    prop->setStateInfo(1, _getImageName(type));
    prop->setUseMaterialSize(true);
    prop->setHighlight(true);
    prop->setClickCallback([type] { _openMode(type); });
    _addHint(card, type);
    _addCountdown(card, type);
}

void ChooseGameModePopup::_addHint(UIElement* card, Type type) {
    gameAPI::Reward reward;
    for (Resource resource : hintResources(type))
        reward.addItem(gameAPI::RewardItem(resource, 1), true);
    if (reward.isEmpty() || std::string(hintImage(type)).empty())
        return;
    UIElement* strip = ui_lib::reward::availableAt(reward, glm::vec2(0.0f, 16.0f), 0,
                                                   ui_lib::reward::LockedType::None, false, false, 0.17f);
    if (strip) {
        strip->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
        strip->setAlpha(0.0f, true);
        card->addChild(strip);
    }
    UIElement* picture = ui_lib::image::create("Hint", hintImage(type), glm::vec2(0.0f, 40.0f));
    ui_tools::setAlign(picture, Align::BottomCenter);
    card->addChild(picture);
    UIElement* caption =
        ui_lib::text::createLocalized("HintText", "IDS_QUESTS_REWARD_POPUP_TITLE", glm::vec2(800.0f, -1.0f),
                                      boldText(7, false), glm::vec2(0.0f, 84.0f), false);
    ui_tools::setAlign(caption, Align::BottomCenter);
    card->addChild(caption);
}

void ChooseGameModePopup::_addCountdown(UIElement* card, Type type) {
    const uint32_t seconds = countdownSeconds(type);
    if (seconds == 0)
        return;
    UIElement* caption =
        ui_lib::text::createLocalized("TimerText", "IDS_COMMON_UPDATE_IN", glm::vec2(800.0f, -1.0f),
                                      boldText(5, false), glm::vec2(0.0f, 85.0f), false);
    ui_tools::setAlign(caption, Align::TopCenter);
    card->addChild(caption);

    UIElement* row = ui_lib::empty::create("Timer", glm::vec2(10.0f), glm::vec2(0.0f, 110.0f));
    ui_tools::setAlign(row, Align::TopCenter);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(ui_lib::image::create("Icon", "time_icon", glm::vec2(0.0f), 0.8f));
    row->addChild(ui_lib::empty::create(glm::vec2(5.0f, 10.0f), glm::vec2(0.0f)));
    UIElement* text = ui_lib::text::create("Text", "", glm::vec2(800.0f, -1.0f), boldText(7, false),
                                           glm::vec2(0.0f), false);
    row->addChild(text);
    card->addChild(row);

    const int64_t end = api_tools::getServerTime() + seconds;
    char captionPath[64];
    std::snprintf(captionPath, sizeof(captionPath), "Screen.Scroller._container.%d.TimerText", int(type));
    UIElement* root = getRoot();
    text->getProp<UIPTimer>()->start(
        [end] { return api_tools::getSecondsUntil(end); },
        [root, path = std::string(captionPath)](UIElement* elem, unsigned int left) {
            if (left > 0) {
                ui_tools::changeText(elem, ui_tools::timeToShortString(left, false).data());
                return;
            }
            elem->setVisible(false);
            if (UIElement* timerCaption = root->getChildByPath(path.c_str()))
                timerCaption->setVisible(false);
        });
}

void ChooseGameModePopup::_addLockedContent(UIElement* card, const gameAPI::Feature& feature, Type type) {
    UIElement* picture = ui_lib::image::create("Locked", _getImageName(type), glm::vec2(0.0f, 4.0f));
    picture->setSaturation(0.0f, false);
    picture->setAlpha(0.5f, false);
    picture->setZOrder(1);
    card->addChild(picture);
    card->addChild(ui_lib::image::create("Lock", "game_modes_lock", glm::vec2(0.0f)));

    UIElement* area = ui_lib::text_area::createTinted("LockInfo", glm::vec2(203.0f, 80.0f),
                                                      glm::vec2(0.0f, 198.0f), 0xFF000000u, 0.5f);
    const gameAPI::Feature::UnlockCondition& condition = feature.getUnlockCondition();
    const ui_lib::text::Params params{{"&stage", std::to_string(condition.value + 1), nullptr, false},
                                      {"&mission", std::to_string(condition.mission), nullptr, false}};
    area->addChild(ui_lib::text::createLocalized("Text", "IDS_GAME_MODES_POPUP_LOCK", params,
                                                 glm::vec2(190.0f, -3.0f), boldText(6, true), glm::vec2(0.0f),
                                                 true));
    card->addChild(area);
}

// ---- Effects and life cycle

void ChooseGameModePopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup", chooser_frame::showItems(), nullptr, 0.0f);
}

void ChooseGameModePopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", chooser_frame::hideItems());
}

void ChooseGameModePopup::_onShowAnimFinished() {
    video_ads::ui::lib::tryShowMegaForceAd(0, nullptr, false);
}

void ChooseGameModePopup::_onClose() {
    if (UIElement* scroller = getRoot()->getChildByPath("Screen.Scroller"))
        msScrollOffset = scroller->getProp<UIPScroller>()->getOffset();
}

} // namespace war_base::ui
