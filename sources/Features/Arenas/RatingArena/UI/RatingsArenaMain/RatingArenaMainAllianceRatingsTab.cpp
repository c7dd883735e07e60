#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceRatingsTab.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/PlayerInfo/alliance.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_list.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/requests_ui_indicator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;
using SubTab = RatingArenaMainAllianceRatingsTab::TabType;
using Alliance = alliances::api::Alliance;
using Rows = api::AlliancesWarRatingLogic::Alliances;
using main_list::blackArea;
using main_list::bold;
using main_list::kColumnX;
using main_list::kRowHeight;
using main_list::kWidth;
using main_list::screenHeight;

constexpr const char* kGroup = "RatingArenaMainAllianceRatingsTab";
// The band the pinned row of an alliance outside the list takes.
constexpr float kOutsideBand = 100.0f;

// One window at a time; the elements belong to the popup's content.
struct TabState {
    SubTab subTab = SubTab::Leaders;
    UIElement* content = nullptr;
    UIElement* scroller = nullptr;
    UIElement* background = nullptr;
    UIElement* columnsHeader = nullptr;
    UIElement* pinned = nullptr;
    bool pinnedVisible = false;
    int ownIndex = -1;
    std::vector<main_list::PlaceReward> seasonRewards;
    bool animFinished = false;
    bool dataReady = false;
};
// Never destroyed: a window the page manager closes at exit still clears it.
TabState& gTab = *new TabState();

std::shared_ptr<Alliance> ownAlliance() {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    return alliances ? alliances->getOwnAlliance() : nullptr;
}

bool isListEmpty() {
    const api::AlliancesWarRatingLogic* logic = api::AlliancesWarRatingLogic::get();
    return !logic || logic->size() == 0;
}

float listHeight() {
    return screenHeight() - (gTab.ownIndex < 0 ? kOutsideBand : 0.0f) - 169.0f;
}

UIElement* createHat(SubTab subTab) {
    using Title = main_list::ColumnTitle;
    const bool leaders = subTab == SubTab::Leaders;
    const std::vector<float> lines =
        leaders ? std::vector<float>{-122.0f, 37.0f, 196.0f} : std::vector<float>{0.0f};
    const std::vector<Title> titles =
        leaders ? std::vector<Title>{{"IDS_RATING_ARENA_COLUMN_NAME_NAME", -264.0f, 260.0f},
                                     {"IDS_ALLIANCES_JOIN_WAR_POINTS", -42.0f, 140.0f},
                                     {"IDS_ALLIANCES_JOIN_POWER", 117.0f, 140.0f},
                                     {"IDS_ALLIANCES_WAR_RATING_ARENA_COLUMN_WAR_BADGE", 301.0f, 190.0f}}
                : std::vector<Title>{{"IDS_RATING_ARENA_COLUMN_NAME_NAME", -202.0f, 400.0f},
                                     {"IDS_RATING_ARENA_COLUMN_NAME_REWARD", 202.0f, 400.0f}};
    return main_list::columnsHat(145.0f, lines, titles);
}

UIElement* valueCell(const char* icon, uint64_t value, float x, float iconScale, const char* hintTitle,
                     const char* hintText) {
    UIElement* cell =
        lib::createIconValue(icon, static_cast<int64_t>(value), {x, -8.0f}, lib::NoSign, iconScale);
    cell->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(hintTitle, hintText, {}), 0,
                                         glm::vec2(0.0f), glm::vec2(0.0f));
    return cell;
}

void addLeadersColumns(UIElement* row, const Alliance& alliance) {
    for (float x : {-122.0f, 37.0f, 196.0f})
        row->addChild(ui_lib::line::create({2.0f, 59.0f}, {x, 0.0f}, 0xFFFFFFFFu, 0.1f));
    row->addChild(valueCell("alliance_icon_warpoints", alliance.getWarPoints(), -42.0f, 0.6f,
                            "IDS_ALLIANCES_WAR_POINTS", "IDS_ALLIANCES_WAR_POINTS_HINT"));
    row->addChild(valueCell("alliance_icon_power", alliance.getPower(), 117.0f, 0.6f,
                            "IDS_ALLIANCES_ALLIANCE_POWER", "IDS_ALLIANCES_ALLIANCE_POWER_HINT"));
    row->addChild(valueCell("alliance_icon_wins", alliance.getFirstPlaceBadgeCount(), 301.0f, 0.55f,
                            "IDS_ALLIANCES_WAR_BADGE", "IDS_ALLIANCES_WAR_BADGE_HINT"));
}

void showEmptyBox() {
    UIElement* box =
        main_list::emptyListBox("Panel", "IDS_ALLIANCES_WAR_RATING_ARENA_RATINGS_EMPTY_LIST", 125.0f);
    gTab.content->addChild(box);
    gTab.background = box;
}

} // namespace

void RatingArenaMainPopup::_allianceRatingsContent(bool) {
    UIElement* content = _freshContent(TabType::AllianceRatings);
    if (!content)
        return;
    gTab.content = content;

    const auto subTab = [this](SubTab tab, const char* caption) {
        return main_list::SubTab{caption, tab == gTab.subTab,
                                 [this, tab] { RatingArenaMainAllianceRatingsTab::_onTab(tab, *this); }};
    };
    content->addChild(main_list::subTabBar(
        kGroup, 200.0f, subTab(SubTab::Leaders, "IDS_ALLIANCES_WAR_RATING_ARENA_RATINGS_TAB_LEADERS"),
        subTab(SubTab::Rewards, "IDS_ACTIVITY_EVENT_MAIN_TAB_REWARDS")));

    UIElement* background = main_list::listPanel("Panel");
    content->addChild(background);
    gTab.background = background;
    requests_ui_indicator::start(background, 0.0f, false, true);

    gTab.animFinished = false;
    gTab.dataReady = false;
    mRequestHandle.cancel();

    api::AlliancesWarRatingLogic* logic = api::AlliancesWarRatingLogic::get();
    const std::shared_ptr<Alliance> own = ownAlliance();
    if (!logic || logic->isLoaded() || !own) {
        // Without an alliance there is no rating to ask for: the empty box shows.
        requests_ui_indicator::stop();
        if (logic && logic->isLoaded())
            RatingArenaMainAllianceRatingsTab::_fill(*this);
        else
            RatingArenaMainAllianceRatingsTab::_onTab(gTab.subTab, *this);
        return;
    }
    std::weak_ptr<const int> alive = getLivenessToken();
    mRequestHandle = logic->requestRatings(own->getInternalId().data(), [this, alive] {
        if (alive.expired())
            return;
        mRequestHandle.reset();
        if (mTabType != TabType::AllianceRatings)
            return;
        if (gTab.animFinished) {
            requests_ui_indicator::stop();
            RatingArenaMainAllianceRatingsTab::_fill(*this);
        } else {
            gTab.dataReady = true;
        }
    });
}

void RatingArenaMainAllianceRatingsTab::clear(RatingArenaMainPopup& popup) {
    gTab = TabState();
    popup.getRequestHandle().cancel();
    requests_ui_indicator::stop();
}

void RatingArenaMainAllianceRatingsTab::update() {
    _updatePinnedItem(false);
}

void RatingArenaMainAllianceRatingsTab::onTabAnimFinished(RatingArenaMainPopup& popup) {
    gTab.animFinished = true;
    if (!gTab.dataReady)
        return;
    gTab.dataReady = false;
    requests_ui_indicator::stop();
    _fill(popup);
}

void RatingArenaMainAllianceRatingsTab::_fill(RatingArenaMainPopup& popup) {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    const alliances::api::AlliancePlayer* alliancePlayer = alliances ? alliances->getPlayer() : nullptr;
    const std::shared_ptr<Alliance> own = alliancePlayer ? alliancePlayer->getAlliance() : nullptr;
    gTab.seasonRewards.clear();
    if (own)
        gTab.seasonRewards =
            main_list::loadBrackets(api::AlliancesWarRatingLogic::getConfig()
                                        .getElem("rating_instances")
                                        .getElem(std::to_string(own->getInstanceType()).c_str())
                                        .getElem("season_rating_rewards"));
    // The notification checks compare these with the current season and place.
    if (api::RatingArena* arena = api::RatingArena::get()) {
        arena->setSavedData(arena->getLeagueLogic().getSeasonEnd(), "alliances_war_timestamp");
        if (TOLMAR_SOFT_ASSERT(alliancePlayer) && own)
            arena->setSavedData(static_cast<int64_t>(own->getRatingPlace()), "alliances_war_place");
    }
    _onTab(gTab.subTab, popup);
}

void RatingArenaMainAllianceRatingsTab::_onTab(TabType subTab, RatingArenaMainPopup& popup) {
    gTab.subTab = subTab;
    // The arriving rating shows the sub-tab chosen last.
    if (popup.getRequestHandle().id() != 0 || !gTab.content)
        return;
    int firstIndex = 0;
    glm::vec2 offset(0.0f);
    if (gTab.scroller) {
        const auto* list = gTab.scroller->findProp<UIPDynamicScroller>();
        firstIndex = std::max(list->getFirstIndex(), 0);
        if (const UIElement* first = list->findItem(firstIndex))
            offset = -first->getPos();
        UIElement::destroyElement(gTab.scroller);
        gTab.scroller = nullptr;
        gTab.pinned = nullptr;
    }
    UIElement::destroyElement(gTab.background);
    UIElement::destroyElement(gTab.columnsHeader);
    gTab.background = nullptr;
    gTab.columnsHeader = nullptr;

    if (isListEmpty()) {
        showEmptyBox();
        return;
    }
    gTab.columnsHeader = createHat(subTab);
    gTab.content->addChild(gTab.columnsHeader);

    UIElement* scroller =
        ui_lib::empty::create("Scroller", {815.0f, screenHeight() - 169.0f}, {kColumnX, 169.0f});
    scroller->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    scroller->setZOrder(20);
    gTab.content->addChild(scroller);
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            elem->setSize({815.0f, listHeight()});
            elem->getProp<UIPDynamicScroller>()->scrollToItem(-1);
        },
        false);
    gTab.scroller = scroller;
    _fillScroller(scroller, firstIndex, offset, subTab);
}

void RatingArenaMainAllianceRatingsTab::_fillScroller(UIElement* list, int firstIndex, glm::vec2 offset,
                                                      TabType subTab) {
    const std::shared_ptr<Alliance> own = ownAlliance();
    const api::AlliancesWarRatingLogic* logic = api::AlliancesWarRatingLogic::get();
    if (!own || !logic)
        return;
    // The copy shares the alliances, the own one with the alliances feature,
    // so a row stays valid after the player leaves or the list is fetched again.
    auto rows = std::make_shared<const Rows>(logic->begin(), logic->end());
    gTab.ownIndex = -1;
    for (size_t i = 0; i < rows->size(); ++i)
        if ((*rows)[i]->getInternalId() == own->getInternalId()) {
            gTab.ownIndex = static_cast<int>(i);
            break;
        }
    list->setSize({815.0f, listHeight()});
    const int ownIndex = gTab.ownIndex;
    UIElement* pinned =
        _item(static_cast<unsigned>(std::max(ownIndex, 0)), own, true, subTab, ownIndex < 0, true);
    main_list::fillListWithPinned(
        list,
        [rows, ownIndex, subTab](unsigned index) {
            return _item(index, (*rows)[index], static_cast<int>(index) == ownIndex, subTab, false, false);
        },
        [rows](unsigned index) { return index < rows->size(); }, firstIndex, offset, ownIndex >= 0,
        _updatePinnedItemVisibility, pinned);
    gTab.pinned = pinned;
    _placePinnedItem();
    _updatePinnedItemVisibility();
    _updatePinnedItem(true);
}

UIElement* RatingArenaMainAllianceRatingsTab::_item(unsigned index, const std::shared_ptr<Alliance>& alliance,
                                                    bool own, TabType subTab, bool notPlaced, bool pinned) {
    UIElement* row = blackArea("Bkg", {kWidth, kRowHeight}, glm::vec2(0.0f), 0.3f);
    if (!notPlaced) {
        if (index < 3)
            main_list::addPlaceTint(row, index);
        else if (index % 2 == 0)
            row->setAlpha(0.1f, false);
    }
    const bool placed = !notPlaced && alliance->getRatingPlace() != 0;
    row->addChild(ui_lib::text::create("Place", placed ? std::to_string(index + 1).c_str() : "-",
                                       {50.0f, -1.0f}, bold(Font::Size::S25), {-374.0f, 1.0f}, true));
    UIElement* title =
        ui_lib::text::create("Title", "", {220.0f, -1.0f}, bold(Font::Size::S20), {-342.0f, -1.0f}, false);
    // Alliance titles are other players' words: shown as written.
    title->getProp<UIPText>()->setPlainText(alliance->getTitle().data());
    title->setAnchor(Align::CenterLeft);
    row->addChild(title);
    UIElement* touch = ui_lib::empty::create("Touch", {270.0f, 70.0f}, {-400.0f, 0.0f});
    touch->setAnchor(Align::CenterLeft);
    touch->getProp<UIPButton>()->setClickCallback([alliance] {
        PopupPage::show(alliances::ui::AllianceInfoPopup::getPageName(),
                        Page::Params(alliances::ui::AllianceInfoPopup::PopupParam{alliance, 1}), nullptr);
    });
    row->addChild(touch);
    if (subTab == SubTab::Rewards)
        main_list::addRewardColumn(
            row, notPlaced ? nullptr : main_list::rewardOfPlace(gTab.seasonRewards, index + 1), own);
    else
        addLeadersColumns(row, *alliance);
    return main_list::wrapItem(row, own, pinned);
}

void RatingArenaMainAllianceRatingsTab::_placePinnedItem() {
    if (!gTab.scroller || !gTab.pinned)
        return;
    const int last = gTab.scroller->getProp<UIPDynamicScroller>()->getLastIndex();
    // The row above the own one is not made yet: the own row lies below the view.
    const auto above = static_cast<unsigned>(std::max(gTab.ownIndex, 1) - 1);
    if (gTab.ownIndex < 0 || above > static_cast<unsigned>(last)) {
        gTab.pinned->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
        gTab.pinned->setPos({0.0f, -1.0f});
    }
}

void RatingArenaMainAllianceRatingsTab::_updatePinnedItemVisibility() {
    main_list::updatePinnedVisibility(gTab.scroller, gTab.pinned, gTab.ownIndex);
}

void RatingArenaMainAllianceRatingsTab::_updatePinnedItem(bool force) {
    if (!gTab.scroller || !gTab.pinned)
        return;
    if (main_list::pinnedVisibilityMoved(gTab.pinned, gTab.pinnedVisible, force))
        _placePinnedItem();
}

RatingArenaMainAllianceRatingsTab::TabType RatingArenaMainAllianceRatingsTab::testing::currentSubTab() {
    return gTab.subTab;
}

} // namespace rating_arena::ui
