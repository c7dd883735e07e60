#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/context.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingArenaOpponentInfoPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceMembersTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceRatingsTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAttackTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainHistoryTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainLeaguesTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainRatingsTab.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/neighbour_values.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;
using GlobalTabType = RatingArenaMainPopup::GlobalTabType;
using TabType = RatingArenaMainPopup::TabType;
using ResourceType = gameAPI::resource::Type;

constexpr unsigned short kSeasonEndedEvent = 232;
constexpr ui_popup_queue::Priority kQueuePriority{1};
constexpr int kWelcomePlaceDefault = 3;
// The header's buttons and panels share one row; the global tabs hang from
// the top left in the title's place.
constexpr float kHeaderRowY = 32.0f;
constexpr float kTitleX = 10.0f;
constexpr float kGlobalTabY = 56.0f;
// The league panel heads the side column; the global tabs take the top
// left, so with them it goes under the season timer.
constexpr float kLeagueY = 97.0f;
constexpr float kColumnPanelHeight = 102.0f;

// Per process run: the automatic help is tried once even when the save
// cannot keep its flag.
bool gAutoHelpTried = false;
int gInstances = 0;

struct TabButton {
    TabType tab;
    const char* icon;
    const char* label;
    int lines;
    std::vector<uint32_t> possibilities;
};

const std::vector<TabButton>& tabButtons(GlobalTabType global) {
    static const std::vector<TabButton> arena = {
        {TabType::Attack, "ratings_arena_tab_icon_attack", "IDS_CAMPAIGN_FACTION_MAIN_BTN_ATTACK", 1, {}},
        {TabType::Ratings,
         "ratings_arena_tab_icon_ratings",
         "IDS_RATING_ARENA_MAIN_TAB_RATINGS",
         1,
         {109, 112}},
        {TabType::Leagues, "ratings_arena_tab_icon_defence", "IDS_RATING_ARENA_MAIN_TAB_LEAGUES", 1, {}},
        {TabType::History,
         "ratings_arena_tab_icon_history",
         "IDS_RATING_ARENA_MAIN_TAB_HISTORY",
         1,
         {108, 111}},
    };
    static const std::vector<TabButton> war = {
        {TabType::AllianceRatings,
         "ratings_arena_tab_icon_ratings",
         "IDS_ALLIANCES_WAR_RATING_ARENA_TAB_NAME_RATINGS",
         2,
         {110}},
        {TabType::AllianceMembers,
         "alliance_icon_members",
         "IDS_ALLIANCES_WAR_RATING_ARENA_TAB_NAME_MEMBERS",
         2,
         {}},
        {TabType::AllianceLeagues,
         "ratings_arena_tab_icon_leagues",
         "IDS_ALLIANCES_WAR_RATING_ARENA_TAB_NAME_LEAGUES",
         2,
         {}},
    };
    return global == GlobalTabType::AllianceWar ? war : arena;
}

TabType defaultTab(GlobalTabType global, TabType otherwise) {
    switch (global) {
    case GlobalTabType::Arena:
        return TabType::Attack;
    case GlobalTabType::AllianceWar:
        return TabType::AllianceRatings;
    default:
        return otherwise;
    }
}

ui_lib::text::Info textStyle(Font::Size size, uint32_t color = 0xFFFFFFFFu) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

UIElement* resizable(const char* name, UIElement* parent) {
    UIElement* elem = ui_lib::empty::create(name, {10.0f, 10.0f}, glm::vec2(0.0f));
    parent->addChild(elem);
    elem->getProp<UIPScreenResizable>()->setMode(4, true);
    return elem;
}

// The own alliance's war league, power and war points; a player without one
// sees league 1 and zeros.
struct WarStanding {
    uint32_t league = 1;
    uint64_t power = 0;
    uint64_t warPoints = 0;
};

WarStanding warStanding() {
    WarStanding standing;
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    const auto alliance = alliances ? alliances->getOwnAlliance() : nullptr;
    if (!alliance)
        return standing;
    standing.league = static_cast<uint32_t>(std::max(alliance->getInstanceType(), 1));
    standing.power = alliance->getPower();
    standing.warPoints = alliance->getWarPoints();
    return standing;
}

// The season timer's centre, under the global tab's column of tabs.
float timerY(GlobalTabType global) {
    return global == GlobalTabType::AllianceWar ? 467.0f : 540.0f;
}

uint64_t bestPower() {
    api::AttackPlayer self;
    self.loadSelf();
    return self.getPower();
}

// Right-aligned in its row: x counts leftwards from the row's right end.
UIElement* resourceBox(const char* icon, uint64_t amount, float x, ui_lib::hint::Factory hint) {
    UIElement* box = ui_lib::image::create("res_panel", "res_panel", {x, 0.0f});
    box->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    UIElement* content = lib::layoutRow("Row", glm::vec2(0.0f));
    content->addChild(ui_lib::image::create(icon, glm::vec2(0.0f), 0.5f));
    content->addChild(lib::gap(3.0f));
    content->addChild(ui_lib::text::create(
        "Value", ui_tools::numberToString(static_cast<unsigned long long>(amount), true).data(),
        {90.0f, -1.0f}, textStyle(Font::Size::S17), glm::vec2(0.0f), false));
    box->addChild(content);
    box->getProp<UIPHint>()->setContent(std::move(hint), 0, glm::vec2(0.0f), glm::vec2(0.0f));
    return box;
}

} // namespace

void installToolkitReads() {
    neighbour_values::setAttackTokenReads({&api::RatingArenaSettings::getAttackTokenIncrementLimit, [] {
                                               const auto* logic = api::RatingArenaBattleLogic::get();
                                               return logic ? logic->getSecondsUntilNextToken() : 0u;
                                           }});
}

void registerPopups() {
    static PopupCreator<RatingArenaMainPopup> mainPopup(RatingArenaMainPopup::getPageName(),
                                                        PopupPage::CreationParam{2, 2});
    registerOpponentInfoPopup();
    installToolkitReads();
    lib::setMainPopupOpener([](PopupListener* listener, int32_t tab) {
        RatingArenaMainPopup::open(listener, GlobalTabType(tab));
    });
}

void RatingArenaMainPopup::testing::resetAutoHelp() {
    gAutoHelpTried = false;
}

void RatingArenaMainPopup::open(PopupListener* listener, GlobalTabType tab) {
    const gameAPI::Feature* feature = gameAPI::context::getFeatureByType(api::RatingArena::kFeatureType);
    if (!TOLMAR_SOFT_ASSERT(feature != nullptr))
        return;
    if (feature->isOutOfDate()) {
        ui_popup_queue::add(getPageName(), UniParam<1024u>(tab), kQueuePriority);
        page_hooks::gotoPageAfterContext("ModeMapPage", UniParam<1024u>());
        return;
    }
    PopupPage::show(getPageName(), Params(UniParam<1024u>(tab)), listener);
}

RatingArenaMainPopup::~RatingArenaMainPopup() {
    mRequestHandle.reset();
    mWelcomeRequest.reset();
    mSeasonTimer.reset();
    mGlobalTabButtons.clear();
}

bool RatingArenaMainPopup::_canCreate() {
    api::RatingArena* arena = api::RatingArena::get();
    if (arena && arena->getLeagueLogic().getLeague() != 0)
        return true;
    InGameNotification::show(ui_tools::localize("IDS_RATING_ARENA_WARNING_OFF_SEASON"));
    if (arena)
        arena->markAsOutOfDate();
    return false;
}

bool RatingArenaMainPopup::_validateCreationParam(Params& params) {
    mGlobalTabType = GlobalTabType::Arena;
    mTabType = TabType::Attack;
    if (params.holds<GlobalTabType>()) {
        mGlobalTabType = params.getValue<GlobalTabType>();
        mTabType = defaultTab(mGlobalTabType, mTabType);
    } else if (params.holds<TabInfo>()) {
        mTabType = params.getValue<TabInfo>().tab;
    } else if (params.holds<page_context::RatingArenaPopupParam>()) {
        // The page context sits below this window and names the tab by its number.
        mTabType = static_cast<TabType>(params.getValue<page_context::RatingArenaPopupParam>().first);
    }
    return true;
}

void RatingArenaMainPopup::_onShow() {
    PopupPage::_onShow();
    mInstance = ++gInstances;
    UIElement* screen = resizable("Screen", getRoot());
    UIElement* header = resizable("Header", screen);
    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2", [this] { _close(); },
        {34.0f, 32.0f}, false);
    close->setAlign(Align::TopRight);
    header->addChild(close);
    UIElement* help = ui_lib::button::createIcon(
        "HelpBtn", ui_lib::button::Color::Color5, "button_icon_help", [this] { _showHelp(nullptr); },
        {100.0f, 32.0f}, false);
    help->setAlign(Align::TopRight);
    header->addChild(help);

    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    if (alliances && alliances->isInAllianceWar()) {
        _createGlobalTabs(header);
    } else {
        // The title's band starts at the top left, as the other full-screen
        // windows' titles do, clear of the header's row on the right.
        UIElement* title =
            ui_lib::text::createLocalized("Title", "IDS_RATING_ARENA_FEATURE_NAME", {800.0f, -1.0f},
                                          textStyle(Font::Size::S25), glm::vec2(0.0f), true);
        UIElement* underline = ui_lib::line::create("TitleLine", title->getSize() + glm::vec2(60.0f, 10.0f),
                                                    {kTitleX, kHeaderRowY}, 0xFF000000u, 0.5f);
        underline->setAlignAndAnchor(Align::TopLeft, Align::CenterLeft);
        header->addChild(underline);
        title->setPos({kTitleX + 30.0f, kHeaderRowY});
        title->setAlignAndAnchor(Align::TopLeft, Align::CenterLeft);
        title->setZOrder(4);
        header->addChild(title);
    }
    UIElement* content = resizable("Content", screen);
    content->setZOrder(100);

    _createUIEffect("TabAnimShow", {{"Screen.Content", {-100.0f, 0.0f}}}, nullptr, 0.0f);
    _createUIEffect("TabAnimHide", {{"Screen.Content", {100.0f, 0.0f}}});
    _selectGlobalTab(mGlobalTabType, mTabType);
    if (api::RatingArena* arena = api::RatingArena::get()) {
        arena->onNotificationShown();
        arena->getRatingLogic().markOutOfDate();
    }
    regEvent(kSeasonEndedEvent, [this](void*) { _close(); });
}

void RatingArenaMainPopup::_createGlobalTabs(UIElement* header) {
    const std::string group = "RatingsArenaMainPopup_Global_" + std::to_string(mInstance);
    UIPButton::createGroup(group);
    const struct {
        GlobalTabType tab;
        const char* key;
        const char* icon;
        float x;
    } tabs[] = {
        {GlobalTabType::Arena, "IDS_RATING_ARENA_FEATURE_NAME", "badge_rating_arena_first_place", 81.0f},
        {GlobalTabType::AllianceWar, "IDS_ALLIANCES_WAR_FEATURE_NAME", "alliance_icon_wars", 238.0f}};
    for (const auto& tab : tabs) {
        const std::string name = "GlobalTab_" + std::to_string(static_cast<int>(tab.tab));
        UIElement* button = ui_lib::empty::create(name.c_str(), {152.0f, 102.0f}, {tab.x, kGlobalTabY});
        button->setAlign(Align::TopLeft);
        UIPButton* prop = button->getProp<UIPButton>();
        prop->setTouchFlag(true);
        prop->setGroup(group);
        prop->setClickCallback([this, global = tab.tab] { _selectGlobalTab(global, TabType::Num); });
        auto look = [&](const char* lookName, uint32_t color, float alpha, uint32_t glowColor,
                        float glowAlpha) {
            UIElement* area =
                ui_lib::text_area::createTinted(lookName, {152.0f, 102.0f}, glm::vec2(0.0f), color, alpha);
            area->addChild(
                ui_lib::text_area::createTinted({140.0f, 90.0f}, glm::vec2(0.0f), 0xFF000000u, 0.3f));
            UIElement* glow = ui_lib::glow::create({152.0f, 102.0f}, glm::vec2(0.0f), glowColor, glowAlpha);
            glow->getProp<UIPImage>()->setAdditive(true);
            area->addChild(glow);
            // Two lines right of the icon: squeezed onto one, the name would
            // shrink onto the icon.
            area->addChild(ui_lib::text::createLocalized(tab.key, {100.0f, -2.0f}, textStyle(Font::Size::S15),
                                                         {25.0f, 0.0f}, true));
            button->addChild(area);
            return area;
        };
        look("Off", 0x5E686Fu, 0.8f, 0x232323u, 1.0f);
        look("On", 0xFEA800u, 1.0f, 0xFF9C00u, 0.27f)->setVisible(false);
        button->addChild(ui_lib::image::create(tab.icon, {-45.0f, 0.0f}, 0.5f));
        prop->setSelected(tab.tab == mGlobalTabType);
        header->addChild(button);
        mGlobalTabButtons.push_back(button);
    }
}

void RatingArenaMainPopup::_updateWindow() {
    UIElement* screen = getRoot()->getChild("Screen");
    for (const char* name : {"League", "Tabs", "Timer"})
        if (UIElement* old = screen->getChild(name))
            old->destroy();
    _createLeaguePanel(screen);
    _createTabs(screen);
    _createTimer(screen);
    _createHeaderResources(screen->getChild("Header"));
}

void RatingArenaMainPopup::_createLeaguePanel(UIElement* screen) {
    const float y = mGlobalTabButtons.empty() ? kLeagueY : timerY(mGlobalTabType) + kColumnPanelHeight + 2.0f;
    UIElement* panel = ui_lib::text_area::createTinted("League", {194.0f, kColumnPanelHeight}, {-412.0f, y},
                                                       0xFF000000u, 0.3f);
    panel->setAlign(Align::TopCenter);
    UIPButton* button = panel->getProp<UIPButton>();
    button->setClickCallback([this] { _selectLeaguesTab(); });
    UIElement* glow = ui_lib::glow::create({120.0f, 100.0f}, glm::vec2(0.0f), 0xBCF6FFu, 0.3f);
    panel->addChild(glow);
    if (mGlobalTabType == GlobalTabType::AllianceWar) {
        panel->addChild(alliances::ui::lib::createLeagueIcon(warStanding().league, glm::vec2(0.0f), 0.7f));
    } else {
        const api::RatingArenaLeagueLogic* league = api::RatingArenaLeagueLogic::get();
        panel->addChild(lib::createLeagueIcon(league ? league->getLeague() : 1, glm::vec2(0.0f), 0.7f));
    }
    UIElement* infoGlow = ui_lib::glow::create({40.0f, 40.0f}, {75.0f, -30.0f}, 0x4D4D4Du, 0.5f);
    panel->addChild(infoGlow);
    UIElement* info = ui_lib::image::create("button_info_4", {75.0f, -30.0f}, 1.0f);
    info->setAlpha(0.4f, false);
    panel->addChild(info);
    panel->addChild(ui_lib::line::create({194.0f, 2.0f}, {0.0f, 52.0f}, 0xFFFFFFFFu, 0.1f));
    screen->addChild(panel);
}

void RatingArenaMainPopup::_createTabs(UIElement* screen) {
    const std::string group = "RatingsArenaMainPopup_" + std::to_string(mInstance);
    UIPButton::createGroup(group);
    UIElement* column = ui_lib::empty::create("Tabs", {194.0f, 300.0f}, {-412.0f, 300.0f});
    column->setAlign(Align::TopCenter);
    // Behind the tab buttons, which lie two below their parent.
    UIElement* backing =
        ui_lib::text_area::createTinted({194.0f, 300.0f}, glm::vec2(0.0f), 0xFF000000u, 0.3f);
    backing->setZOrder(-3);
    column->addChild(backing);
    float y = mGlobalTabType == GlobalTabType::AllianceWar ? -72.0f : -109.0f;
    for (const TabButton& tab : tabButtons(mGlobalTabType)) {
        const std::string name = "Tab_" + std::to_string(static_cast<int>(tab.tab));
        UIElement* button = ui_lib::button::createTab(
            ui_lib::button::TabSize::Size3, ui_lib::button::TabSide::Side0,
            [this, id = tab.tab] { _onSelectTab(id, true); }, nullptr, nullptr, group.c_str(), 0xFFFFFFFFu,
            name.c_str());
        button->setPos({0.0f, y});
        // The face is 150 wide: the label's centre 105 from its left edge, the
        // icon before it; dark, to read on both the light and the dark face.
        button->addChild(ui_lib::text::createLocalized(tab.label, {120.0f, -1.0f},
                                                       textStyle(Font::Size::S17, ui_lib::paper::kTextColor),
                                                       {30.0f, 0.0f}, true));
        UIElement* icon = ui_lib::image::create(tab.icon, {-45.0f, 0.0f});
        const float height = icon->getSize().y;
        const float scale = height > 0.0f ? std::min(48.0f / height, 1.0f) : 1.0f;
        icon->setScale({scale, scale}, true);
        button->addChild(icon);
        if (!tab.possibilities.empty())
            button->addChild(
                UIPNotification::createForPossibilities({-80.0f, -20.0f}, tab.possibilities, -1, 0.6f));
        button->getProp<UIPButton>()->setSelected(tab.tab == mTabType);
        column->addChild(button);
        y += 73.0f;
    }
    screen->addChild(column);
}

void RatingArenaMainPopup::_createTimer(UIElement* screen) {
    UIElement* timer = ui_lib::text_area::createTinted("Timer", {194.0f, kColumnPanelHeight},
                                                       {-412.0f, timerY(mGlobalTabType)}, 0xFF000000u, 0.3f);
    timer->setAlign(Align::TopCenter);
    timer->getProp<UIPButton>()->setClickCallback([this] { _showHelp(nullptr); });
    timer->addChild(ui_lib::text::createLocalized("IDS_RATING_ARENA_MAIN_SEASON_TIMER", {170.0f, -1.0f},
                                                  textStyle(Font::Size::S15), {0.0f, -20.0f}, true));
    UIElement* countdown = lib::layoutRow("Row", {0.0f, 25.0f});
    countdown->addChild(ui_lib::image::create("icon_time", glm::vec2(0.0f), 0.8f));
    countdown->addChild(lib::gap(3.0f));
    UIElement* value = ui_lib::text::create("Value", "12h 32m", {150.0f, -1.0f},
                                            textStyle(Font::Size::S17, 0xFFFFE950u), glm::vec2(0.0f), false);
    countdown->addChild(value);
    timer->addChild(countdown);
    screen->addChild(timer);
    mSeasonTimer.reset();
    auto tick = [value] {
        const api::RatingArenaLeagueLogic* league = api::RatingArenaLeagueLogic::get();
        const uint32_t seconds = league ? league->getSecondsUntilSeasonEnd() : 0;
        value->getProp<UIPText>()->setText(ui_tools::timeToShortString(seconds, false).data());
    };
    tick();
    mSeasonTimer = VantorTimer::create(tick, true, "RatingArenaSeasonTimer", 1.0f);
}

void RatingArenaMainPopup::_createHeaderResources(UIElement* header) {
    for (const char* name : {"HaveResourcesPanel", "AddResourcesPanel"})
        if (UIElement* old = header->getChild(name))
            old->destroy();
    const bool arena = mGlobalTabType != GlobalTabType::AllianceWar;
    std::vector<ResourceType> have = {ResourceType::Gold};
    if (arena) {
        have.push_back(ResourceType::RatingArenaAttackToken);
        have.push_back(ResourceType::RatingArenaCurrency);
    }
    // The header's row runs leftwards from the close and help buttons: the
    // holdings, then, past a separator, the power and points boxes.
    UIElement* panel = ui_lib::resources::have(have, {129.0f, kHeaderRowY});
    panel->setAlign(Align::TopRight);
    header->addChild(panel);

    UIElement* add =
        ui_lib::empty::create("AddResourcesPanel", {10.0f, 10.0f}, {arena ? 500.0f : 270.0f, kHeaderRowY});
    add->setAlignAndAnchor(Align::TopRight, Align::CenterRight);
    UIElement* separator = ui_lib::line::create({2.0f, 25.0f}, {-20.0f, 0.0f}, 0xFF7E7E7Eu, 1.0f);
    separator->setAlign(Align::CenterRight);
    add->addChild(separator);
    if (arena) {
        add->addChild(resourceBox(
            "icon_unit_power_red", bestPower(), 0.0f,
            ui_lib::hint::hintFactory("IDS_COMMON_BEST_POWER", "IDS_HINT_COMMON_BEST_POWER", {})));
        add->addChild(resourceBox("icon_rating_arena_league_point",
                                  api::RatingArenaLeagueLogic::getLeaguePoints(), 115.0f,
                                  ui_lib::resources::hintFactory(ResourceType::RatingArenaLeaguePoint)));
    } else {
        const WarStanding standing = warStanding();
        add->addChild(resourceBox("alliance_icon_power", standing.power, 0.0f,
                                  ui_lib::hint::hintFactory("IDS_ALLIANCES_ALLIANCE_POWER",
                                                            "IDS_ALLIANCES_ALLIANCE_POWER_HINT", {})));
        add->addChild(resourceBox(
            "alliance_icon_warpoints", standing.warPoints, 122.0f,
            ui_lib::hint::hintFactory("IDS_ALLIANCES_WAR_POINTS", "IDS_ALLIANCES_WAR_POINTS_HINT", {})));
    }
    header->addChild(add);
}

void RatingArenaMainPopup::_selectGlobalTab(GlobalTabType tab, TabType inner) {
    auto setLook = [this](GlobalTabType global, bool on) {
        const auto index = static_cast<size_t>(global);
        if (global == GlobalTabType::Num || index >= mGlobalTabButtons.size())
            return;
        UIElement* button = mGlobalTabButtons[index];
        button->getChild("Off")->setVisible(!on);
        button->getChild("On")->setVisible(on);
    };
    setLook(mGlobalTabType, false);
    mGlobalTabType = tab;
    setLook(mGlobalTabType, true);
    if (inner == TabType::Num)
        inner = defaultTab(tab, TabType::Num);
    _updateWindow();
    _onSelectTab(inner, false);
}

void RatingArenaMainPopup::_selectLeaguesTab() {
    const TabType tab = mGlobalTabType == GlobalTabType::Arena         ? TabType::Leagues
                        : mGlobalTabType == GlobalTabType::AllianceWar ? TabType::AllianceLeagues
                                                                       : TabType::Num;
    const std::string name = "Tab_" + std::to_string(static_cast<int>(tab));
    UIElement* tabs = getRoot()->getChildByPath("Screen.Tabs");
    UIElement* button = tabs ? tabs->getChild(name.c_str()) : nullptr;
    if (!button)
        return;
    button->getProp<UIPButton>()->setSelected(true);
    _onSelectTab(tab, true);
}

void RatingArenaMainPopup::_onSelectTab(TabType tab, bool animated) {
    const bool same = tab == mTabType;
    if (!same && animated) {
        tolmar_fmod::playEvent("Global_Transition");
        _playTabAnim(false, [this, tab] { _onSelectTab(tab, false); });
        return;
    }
    mTabType = tab;
    _clearContent();
    _build(tab, same);
    if (!same) {
        _playTabAnim(true, [this] { _onTabAnimFinished(); });
        return;
    }
    // Rebuilt in place without an animation; before the window's own
    // animation ends, its end tells the tab.
    if (mShowAnimFinished)
        _onTabAnimFinished();
}

void RatingArenaMainPopup::_onTabAnimFinished() {
    if (mTabType == TabType::AllianceRatings)
        RatingArenaMainAllianceRatingsTab::onTabAnimFinished(*this);
}

void RatingArenaMainPopup::_build(TabType tab, bool refresh) {
    switch (tab) {
    case TabType::Attack:
        return _attackContent(refresh);
    case TabType::Leagues:
        return _leaguesContent(refresh);
    case TabType::Ratings:
        return _ratingsContent(refresh);
    case TabType::Defence:
        return _defenceContent(refresh);
    case TabType::History:
        return _historyContent(refresh);
    case TabType::AllianceRatings:
        return _allianceRatingsContent(refresh);
    case TabType::AllianceMembers:
        return _allianceMembersContent(refresh);
    case TabType::AllianceLeagues:
        return _allianceLeaguesContent(refresh);
    default:
        return;
    }
}

void RatingArenaMainPopup::_playTabAnim(bool show, std::function<void()> done) {
    if (!getRoot())
        return;
    if (show)
        if (UIElement* content = getRoot()->getChildByPath("Screen.Content"))
            content->setPos(glm::vec2(0.0f));
    auto finish = [this, done = std::move(done)] {
        setInputBlocked(false);
        if (done)
            done();
    };
    if (_startUIEffect(show ? "TabAnimShow" : "TabAnimHide", finish))
        setInputBlocked(true);
    else
        finish();
}

void RatingArenaMainPopup::_resetTabs() {
    RatingArenaMainAttackTab::clear(*this);
    RatingArenaMainHistoryTab::clear();
    RatingArenaMainRatingsTab::clear();
    RatingArenaMainLeaguesTab::clear();
    RatingArenaMainAllianceLeaguesTab::clear();
    RatingArenaMainAllianceRatingsTab::clear(*this);
    RatingArenaMainAllianceMembersTab::clear();
}

void RatingArenaMainPopup::_clearContent() {
    _resetTabs();
    if (UIElement* content = getRoot()->getChildByPath("Screen.Content"))
        content->removeAllChildren(true);
}

UIElement* RatingArenaMainPopup::_freshContent(TabType tab) {
    if (!TOLMAR_SOFT_ASSERT(tab == mTabType))
        return nullptr;
    _clearContent();
    return getRoot()->getChildByPath("Screen.Content");
}

void RatingArenaMainPopup::_onClose() {
    _resetTabs();
    requests_ui_indicator::stop();
}

bool RatingArenaMainPopup::_onUpdate(float dt) {
    if (mTabType == TabType::Ratings)
        RatingArenaMainRatingsTab::update();
    if (mTabType == TabType::AllianceRatings)
        RatingArenaMainAllianceRatingsTab::update();
    PopupPage::_onUpdate(dt);
    return true;
}

void RatingArenaMainPopup::_onShowAnimFinished() {
    mShowAnimFinished = true;
    _onTabAnimFinished();
    api::RatingArena* arena = api::RatingArena::get();
    if (!arena)
        return;
    war_base::ui::ModeMapPage::_showCampaignRequirementHint(*arena);
    if (arena->getLeagueLogic().isWelcomeRewardCollected()) {
        _showNextPopup();
        return;
    }
    requests_ui_indicator::start(getRoot(), 0.0f, false, true);
    std::weak_ptr<const int> alive = getLivenessToken();
    mWelcomeRequest = arena->getRatingLogic().requestRatings([this, alive] {
        if (alive.expired())
            return;
        requests_ui_indicator::stop();
        api::RatingArena* live = api::RatingArena::get();
        if (!live)
            return;
        const auto place = api::RatingArenaSettings::getConfig()
                               .getElem("welcome_rewards_enemy_place_to_get_league_points")
                               .getInt(kWelcomePlaceDefault);
        const api::RatingPlayer* entry = live->getRatingLogic().findByPlace(static_cast<uint32_t>(place));
        live->getLeagueLogic().setWelcomeLeaguePoints(entry ? entry->getLeaguePoints() : 0);
        _showNextPopup();
    });
}

void RatingArenaMainPopup::onPopupClosed(const std::string&, const Params&) {
    _showNextPopup();
}

void RatingArenaMainPopup::_showNextPopup() {
    api::RatingArena* arena = api::RatingArena::get();
    if (!gAutoHelpTried) {
        gAutoHelpTried = true;
        if (arena && !arena->getSavedData("league_auto_help").getBool(false)) {
            arena->setSavedData(true, "league_auto_help");
            _showHelp(this);
            return;
        }
    }
    if (lib::tryToShowWelcomenPopup(this))
        return;
    if (lib::tryToShowEarlyPromotionPopup(this))
        return;
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, false);
}

void RatingArenaMainPopup::_showHelp(PopupListener* listener) {
    const bool war = mGlobalTabType == GlobalTabType::AllianceWar;
    HelpPopup::PopupParam param;
    param.title = war ? "IDS_ALLIANCES_WAR_RATING_ARENA_HELP_TITLE" : "IDS_RATING_ARENA_HELP_TITLE";
    param.text = war ? "IDS_ALLIANCES_WAR_RATING_ARENA_HELP_TEXT" : "IDS_RATING_ARENA_HELP_TEXT";
    PopupPage::show(HelpPopup::getPageName(), Params(param), listener);
}

void RatingArenaMainPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    // The alliances' atlas holds the members tab's rank banners.
    _addAtlases({lib::kAtlas, alliances::ui::lib::kAtlas});
}

void RatingArenaMainPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Header", {0.0f, 50.0f}},
                     {"Screen.ProgressBar", {0.0f, 50.0f}, true},
                     {"Screen.Tabs", {50.0f, 0.0f}},
                     {"Screen.Timer", {50.0f, 0.0f}},
                     {"Screen.League", {50.0f, 0.0f}},
                     {"Screen.Content", {-50.0f, 0.0f}, true}},
                    nullptr, 0.3f);
}

void RatingArenaMainPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Header", {0.0f, -50.0f}},
                                  {"Screen.ProgressBar", {0.0f, -50.0f}},
                                  {"Screen.Tabs", {-50.0f, 0.0f}},
                                  {"Screen.Timer", {-50.0f, 0.0f}},
                                  {"Screen.League", {-50.0f, 0.0f}},
                                  {"Screen.Content", {50.0f, 0.0f}}});
}

} // namespace rating_arena::ui
