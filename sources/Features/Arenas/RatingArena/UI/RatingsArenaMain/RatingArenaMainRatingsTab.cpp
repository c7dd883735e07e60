#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainRatingsTab.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingArenaOpponentInfoPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_list.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_rows.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/requests_ui_indicator.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;
using View = RatingArenaMainRatingsTab::TabType;
using ResourceType = gameAPI::resource::Type;
using Rows = std::vector<api::RatingPlayer>;

using main_list::blackArea;
using main_list::bold;
using main_list::kColumnX;
using main_list::kRowHeight;
using main_list::kWidth;
using main_list::screenHeight;

constexpr float kBannerShift = 46.0f;
// The band the pinned row of a player outside the list takes.
constexpr float kOutsideBand = 100.0f;
constexpr uint32_t kBossDifficulty = 5;
constexpr const char* kGroup = "RatingArenaMainHistoryTab";

using main_list::PlaceReward;

// One ratings tab at a time; the elements belong to the popup's content.
struct TabState {
    View view = View::Points;
    // The pending get_rating's id; 0 when none.
    uint32_t request = 0;
    UIElement* scroller = nullptr;
    UIElement* panel = nullptr;
    UIElement* header = nullptr;
    UIElement* banner = nullptr;
    int ownIndex = -1;
    uint32_t ownPlace = 0;
    // Copies taken when the view was built: a refetch or a rebuild of the
    // arena frees the logic's entries while the list still builds rows.
    std::shared_ptr<const Rows> rows;
    UIElement* pinned = nullptr;
    bool pinnedVisible = false;
    std::vector<PlaceReward> seasonRewards;
    std::function<void()> bannerHandler;
};
TabState gTab;

UIElement* tinted(UIElement* image, uint32_t argb, float alpha) {
    image->getProp<UIPImage>()->setColor(argb);
    image->setAlpha(alpha, false);
    return image;
}

void cancelRequest() {
    if (gTab.request != 0)
        gameAPI::protocol::_cancelRequest(gTab.request);
    gTab.request = 0;
}

UIElement* createBanner() {
    UIElement* banner =
        ui_lib::text_area::createTinted("Banner", {kWidth, 38.0f}, {kColumnX, 145.0f}, 0xFFFF0000u, 0.4f);
    banner->setAlign(Align::TopCenter);
    banner->getProp<UIPButton>()->setClickCallback([] {
        if (gTab.bannerHandler)
            gTab.bannerHandler();
    });
    UIElement* shadow = blackArea("Shadow", banner->getSize(), {0.0f, 2.0f}, 0.2f);
    shadow->setZOrder(-1);
    banner->addChild(shadow);
    banner->addChild(ui_lib::text::createLocalized("Text", "IDS_RATING_ARENA_EARLY_PROMOTION_BANNER",
                                                   {590.0f, -2.0f}, bold(Font::Size::S14, 0xFFFFE950u),
                                                   glm::vec2(0.0f), true));
    banner->addChild(ui_lib::image::create("ratings_arena_gold_niggets_1", {-350.0f, -3.0f}));
    banner->addChild(ui_lib::image::create("ratings_arena_gold_niggets_2", {352.0f, -1.0f}));
    for (float x : {-372.0f, 372.0f}) {
        UIElement* glow = ui_lib::glow::create({140.0f, 140.0f}, {x, -5.0f}, 0xFFFFE57Eu, 0.5f);
        glow->setZOrder(1);
        banner->addChild(glow);
    }
    return banner;
}

UIElement* createHat(View view, float extra) {
    using Title = main_list::ColumnTitle;
    const bool points = view == View::Points;
    const std::vector<float> lines = points ? std::vector<float>{-75.0f, 100.0f} : std::vector<float>{0.0f};
    const std::vector<Title> titles =
        points ? std::vector<Title>{{"IDS_RATING_ARENA_COLUMN_NAME_NAME", -241.0f, 300.0f},
                                    {"IDS_RATING_ARENA_COLUMN_NAME_POINTS", -23.0f, 65.0f},
                                    {"IDS_RATING_ARENA_COLUMN_NAME_POWER", 48.0f, 65.0f},
                                    {"IDS_RATING_ARENA_COLUMN_NAME_ACHIEVEMENTS", 254.0f, 280.0f}}
               : std::vector<Title>{{"IDS_RATING_ARENA_COLUMN_NAME_NAME", -202.0f, 400.0f},
                                    {"IDS_RATING_ARENA_COLUMN_NAME_REWARD", 202.0f, 400.0f}};
    return main_list::columnsHat(extra + 145.0f, lines, titles);
}

// A badge slot of the achievements column: dimmed when not held.
UIElement* badgeSlot(ResourceType type, uint64_t count, float x) {
    UIElement* slot = tinted(ui_lib::image::create("Slot", "icon_equip_card_bkg_crude", {x, 0.0f}, 0.2f),
                             0xFF000000u, 0.1f);
    UIElement* badge = player_info::ui::lib::badge(type, count, false, 0.5f);
    if (count == 0)
        tinted(badge->getChild("Icon"), 0xFF000000u, 0.3f);
    slot->addChild(badge);
    return slot;
}

void addPointsColumns(UIElement* row, const api::RatingPlayer& player) {
    for (float x : {-75.0f, 100.0f})
        row->addChild(ui_lib::line::create({2.0f, 59.0f}, {x, 0.0f}, 0xFFFFFFFFu, 0.1f));
    row->addChild(lib::createResourceValue(ResourceType::RatingArenaLeaguePoint, player.getLeaguePoints(),
                                           {-23.0f, -8.0f}, lib::NoSign));
    const auto showInfo = [place = player.getPlace()] {
        RatingArenaMainRatingsTab::_showOpponentInfo(place);
    };
    row->addChild(rows::createPower(player.getPower(), {48.0f, -8.0f}, showInfo));
    row->addChild(rows::createEye({71.0f, -22.0f}, showInfo));
    const std::pair<ResourceType, float> badges[] = {{ResourceType::BadgeCampaignDiff1, 156.0f},
                                                     {ResourceType::BadgeCampaignDiff2, 221.0f},
                                                     {ResourceType::RatingArenaFirstPlaceBadge, 286.0f},
                                                     {ResourceType::BadgeAscendedPlus5Units, 351.0f}};
    const gameAPI::Resources& held = player.getProfile().getResources();
    for (const auto& [type, x] : badges)
        row->addChild(badgeSlot(type, held.getAmount(type), x));
}

} // namespace

void RatingArenaMainPopup::_ratingsContent(bool) {
    UIElement* content = _freshContent(TabType::Ratings);
    api::RatingArena* arena = api::RatingArena::get();
    if (!content || !arena)
        return;

    const auto subTab = [content](View view, const char* caption) {
        return main_list::SubTab{caption, view == gTab.view,
                                 [view, content] { RatingArenaMainRatingsTab::_onTab(view, content); }};
    };
    content->addChild(main_list::subTabBar(kGroup, 150.0f,
                                           subTab(View::Points, "IDS_ACTIVITY_EVENT_MAIN_TAB_RATING"),
                                           subTab(View::Rewards, "IDS_ACTIVITY_EVENT_MAIN_TAB_REWARDS")));

    UIElement* panel = main_list::listPanel("Panel");
    content->addChild(panel);
    requests_ui_indicator::start(panel, 0.0f, false, true);
    gTab.panel = panel;

    cancelRequest();
    gTab.bannerHandler = [this, alive = getLivenessToken()] {
        if (!alive.expired())
            _selectLeaguesTab();
    };
    std::weak_ptr<const int> alive = getLivenessToken();
    const uint32_t request = arena->getRatingLogic().requestRatings([this, alive, content] {
        if (alive.expired() || mTabType != TabType::Ratings)
            return;
        gTab.request = 0;
        requests_ui_indicator::stop();
        RatingArenaMainRatingsTab::_onRatingsLoaded(content);
    });
    // An answer at hand ran the callback already and left nothing pending.
    gTab.request = request;
}

void RatingArenaMainRatingsTab::clear() {
    gTab.view = View::Points;
    gTab.scroller = nullptr;
    gTab.panel = nullptr;
    gTab.header = nullptr;
    gTab.banner = nullptr;
    gTab.pinned = nullptr;
    gTab.pinnedVisible = false;
    gTab.ownIndex = -1;
    gTab.rows.reset();
    cancelRequest();
    requests_ui_indicator::stop();
}

void RatingArenaMainRatingsTab::update() {
    _checkPinnedItem(false);
}

void RatingArenaMainRatingsTab::_onRatingsLoaded(UIElement* content) {
    api::RatingArena* arena = api::RatingArena::get();
    if (!arena)
        return;
    _loadSeasonRewards(arena->getInstanceType());
    // The notification checks compare these with the current season and place.
    arena->setSavedData(arena->getLeagueLogic().getSeasonEnd(), "rating_arena_timestamp");
    arena->setSavedData(static_cast<int64_t>(arena->getRatingLogic().getPlace()), "rating_arena_place");
    if (arena->getBattleLogic().getMaxDifficulty() == kBossDifficulty) {
        gTab.banner = createBanner();
        content->addChild(gTab.banner);
    }
    _onTab(gTab.view, content);
}

void RatingArenaMainRatingsTab::_loadSeasonRewards(const std::string& instanceType) {
    gTab.seasonRewards = main_list::loadBrackets(api::RatingArenaSettings::getConfig()
                                                     .getElem("rating_instances")
                                                     .getElem(instanceType.c_str())
                                                     .getElem("season_rating_rewards"));
}

void RatingArenaMainRatingsTab::_onTab(TabType view, UIElement* content) {
    gTab.view = view;
    // The arriving ratings show the view chosen last.
    if (gTab.request != 0)
        return;
    int firstIndex = -1;
    glm::vec2 offset(0.0f);
    if (gTab.scroller) {
        const auto* list = gTab.scroller->findProp<UIPDynamicScroller>();
        firstIndex = list->getFirstIndex();
        if (const UIElement* first = list->findItem(firstIndex))
            offset = -first->getPos();
        UIElement::destroyElement(gTab.scroller);
        gTab.scroller = nullptr;
        gTab.pinned = nullptr;
    }
    UIElement::destroyElement(gTab.panel);
    UIElement::destroyElement(gTab.header);
    gTab.panel = nullptr;
    gTab.header = nullptr;

    const api::RatingArenaRatingLogic* rating = api::RatingArenaRatingLogic::get();
    if (!rating || rating->getPlayers().empty()) {
        UIElement* panel = main_list::emptyListBox("Panel", "IDS_RATING_ARENA_RATINGS_EMPTY", 125.0f);
        content->addChild(panel);
        gTab.panel = panel;
        return;
    }
    const float extra = gTab.banner ? kBannerShift : 0.0f;
    gTab.header = createHat(view, extra);
    content->addChild(gTab.header);

    UIElement* scroller = ui_lib::empty::create("Scroller", {815.0f, screenHeight() - (extra + 169.0f)},
                                                {kColumnX, extra + 169.0f});
    scroller->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    scroller->setZOrder(20);
    content->addChild(scroller);
    scroller->getProp<UIPScreenResizable>()->setCallback([](UIElement* elem) { _resizeScroller(elem, true); },
                                                         false);
    gTab.scroller = scroller;
    _fillScroller(scroller, firstIndex, offset, view);
}

void RatingArenaMainRatingsTab::_fillScroller(UIElement* scroller, int firstIndex, glm::vec2 offset,
                                              TabType view) {
    const api::RatingArenaRatingLogic* rating = api::RatingArenaRatingLogic::get();
    if (!rating)
        return;
    auto rows = std::make_shared<Rows>();
    rows->reserve(rating->getPlayers().size());
    for (const auto& player : rating->getPlayers())
        rows->push_back(*player);
    const api::RatingPlayer own = *rating;
    gTab.rows = rows;
    gTab.ownPlace = own.getPlace();
    gTab.ownIndex = -1;
    for (size_t i = 0; i < rows->size(); ++i)
        if ((*rows)[i].getPlace() == own.getPlace()) {
            gTab.ownIndex = static_cast<int>(i);
            break;
        }
    _resizeScroller(scroller, false);
    if (firstIndex < 0) {
        firstIndex = 0;
        offset = glm::vec2(0.0f);
    }
    const int ownIndex = gTab.ownIndex;
    UIElement* pinned = _item(0, own, true, view, ownIndex < 0, true);
    main_list::fillListWithPinned(
        scroller,
        [rows, ownIndex, view](unsigned index) {
            return _item(index, (*rows)[index], static_cast<int>(index) == ownIndex, view, false, false);
        },
        [rows](unsigned index) { return index < rows->size(); }, firstIndex, offset, ownIndex >= 0,
        [] { _updatePinnedVisibility(gTab.scroller); }, pinned);
    gTab.pinned = pinned;
    _placePinnedItem();
    _updatePinnedVisibility(scroller);
    _checkPinnedItem(true);
}

void RatingArenaMainRatingsTab::_resizeScroller(UIElement* scroller, bool scroll) {
    const api::RatingArenaBattleLogic* battle = api::RatingArenaBattleLogic::get();
    const bool boss = battle && battle->getMaxDifficulty() == kBossDifficulty;
    const float height =
        screenHeight() - (boss ? kBannerShift : 0.0f) - (gTab.ownIndex < 0 ? kOutsideBand : 0.0f) - 169.0f;
    scroller->setSize({815.0f, height});
    if (scroll)
        scroller->getProp<UIPDynamicScroller>()->scrollToItem(-1);
}

UIElement* RatingArenaMainRatingsTab::_item(unsigned index, const api::RatingPlayer& player, bool own,
                                            TabType view, bool outside, bool pinned) {
    UIElement* row = blackArea("Bkg", {kWidth, kRowHeight}, glm::vec2(0.0f), 0.3f);
    const uint32_t place = player.getPlace();
    if (!outside) {
        if (place >= 1 && place <= 3)
            main_list::addPlaceTint(row, place - 1);
        else if (index % 2 == 0)
            row->setAlpha(0.1f, false);
    }
    row->addChild(ui_lib::text::create("Place", outside ? "-" : std::to_string(place).c_str(), {50.0f, -1.0f},
                                       bold(Font::Size::S25), {-374.0f, 1.0f}, true));
    row->addChild(rows::createAvatar(player.getProfile(), {-311.0f, 0.0f}));
    row->addChild(rows::createName(player.getProfile(), 175.0f, Font::Size::S20, {-261.0f, -1.0f}));
    if (view == View::Points) {
        addPointsColumns(row, player);
    } else {
        main_list::addRewardColumn(row, main_list::rewardOfPlace(gTab.seasonRewards, place), own);
    }
    return main_list::wrapItem(row, own, pinned);
}

void RatingArenaMainRatingsTab::_placePinnedItem() {
    if (!gTab.scroller || !gTab.pinned || !gTab.rows)
        return;
    const int last = gTab.scroller->getProp<UIPDynamicScroller>()->getLastIndex();
    const bool belowLast = last >= 0 && static_cast<size_t>(last) < gTab.rows->size() &&
                           gTab.ownPlace > (*gTab.rows)[static_cast<size_t>(last)].getPlace();
    if (gTab.ownIndex < 0 || belowLast) {
        gTab.pinned->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
        gTab.pinned->setPos({0.0f, -1.0f});
    }
}

void RatingArenaMainRatingsTab::_updatePinnedVisibility(UIElement* scroller) {
    main_list::updatePinnedVisibility(scroller, gTab.pinned, gTab.ownIndex);
}

void RatingArenaMainRatingsTab::_checkPinnedItem(bool force) {
    if (!gTab.scroller || !gTab.pinned)
        return;
    if (main_list::pinnedVisibilityMoved(gTab.pinned, gTab.pinnedVisible, force))
        _placePinnedItem();
}

void RatingArenaMainRatingsTab::_showOpponentInfo(uint32_t place) {
    PopupPage::show(RatingArenaOpponentInfoPopup::getPageName(),
                    Page::Params(UniParam<1024u>(RatingArenaOpponentInfoPopup::PopupParam{1, place})),
                    nullptr);
}

RatingArenaMainRatingsTab::TabType RatingArenaMainRatingsTab::testing::currentView() {
    return gTab.view;
}

bool RatingArenaMainRatingsTab::testing::isLoading() {
    return gTab.request != 0;
}

} // namespace rating_arena::ui
