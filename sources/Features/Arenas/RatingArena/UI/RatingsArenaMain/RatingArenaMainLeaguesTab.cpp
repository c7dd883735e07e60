#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainLeaguesTab.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaLeagueLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;

constexpr float kWidth = 811.0f;
constexpr float kPlacesWidth = 696.0f;
constexpr int kRewardSlots = 5;
constexpr float kSlotStep = 85.0f;
constexpr uint32_t kLowestLeaguesScrolled = 5;

ui_lib::text::Info bold(Font::Size size) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    return info;
}

float rowHeight() {
    return lib::getLeagueItemHeight() - 2.0f;
}

float listHeight() {
    return UIElement::getScreen()->getSize().y - 121.0f;
}

UIElement* createHat() {
    UIElement* hat =
        ui_lib::text_area::createTinted("Hat", {kWidth, 38.0f}, {97.0f, 97.0f}, 0xFF000000u, 0.3f);
    hat->setAlign(Align::TopCenter);
    for (float x : {-302.0f, -144.0f, 319.0f})
        hat->addChild(ui_lib::line::create({2.0f, 27.0f}, {x, 0.0f}, 0xFFFFFFFFu, 0.1f));
    const struct {
        const char* key;
        float x;
        float width;
    } titles[] = {{"IDS_RATING_ARENA_COLUMN_NAME_LEAGUE_NAME", -349.0f, 90.0f},
                  {"IDS_RATING_ARENA_COLUMN_NAME_REQUIREMENTS", -223.0f, 150.0f},
                  {"IDS_RATING_ARENA_COLUMN_NAME_REWARD", 88.0f, 150.0f}};
    for (const auto& title : titles)
        hat->addChild(ui_lib::text::createLocalized(title.key, {title.width, -1.0f}, bold(Font::Size::S15),
                                                    {title.x, 0.0f}, true));
    return hat;
}

UIElement* placeholder(float x) {
    UIElement* slot = ui_lib::image::create("Empty", "icon_equip_card_bkg_crude", {x, 0.0f}, 0.3f);
    slot->getProp<UIPImage>()->setColor(0xFF000000u);
    slot->setAlpha(0.1f, false);
    return slot;
}

} // namespace

void LeaguesList::build(UIElement* content) {
    content->addChild(createHat());
    UIElement* scroller = ui_lib::empty::create("Scroller", {kWidth, listHeight()}, {97.0f, 0.0f});
    scroller->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    scroller->setZOrder(20);
    content->addChild(scroller);
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            elem->setSize({kWidth, listHeight()});
            elem->getProp<UIPDynamicScroller>()->scrollToItem(-1);
        },
        false);
    mScroller = scroller;
    _fillScroller();
}

void LeaguesList::_fillScroller() {
    if (!mScroller)
        return;
    const uint32_t current = mSource.current();
    const uint32_t count = mSource.count();
    uint32_t firstIndex = 0;
    glm::vec2 offset(0.0f);
    lib::getLeaguesScrollStart(current, count, firstIndex, offset, mScroller->getSize().y);
    auto* list = mScroller->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, 20);
    list->setup(
        [this, count, current](unsigned index) {
            const uint32_t league = count - index;
            UIElement* item = ui_lib::empty::create({10.0f, 10.0f}, glm::vec2(0.0f));
            item->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
            UIElement* row = _createItem(league, league == current);
            item->addChild(row);
            glm::vec2 size = row->getSize();
            if (league == mExpanded) {
                UIElement* places = _createPlaces(league);
                item->addChild(places);
                size.y += places->getSize().y;
            }
            item->setSize(size);
            return item;
        },
        [count](unsigned index) { return index < count; }, static_cast<int>(firstIndex), false);
    list->scrollForced(offset);
}

void LeaguesList::_addIcon(UIElement* row, uint32_t league, float x) const {
    UIElement* glow = ui_lib::glow::create({160.0f, 160.0f}, {x, 0.0f}, 0xFF999999u, 1.0f);
    glow->setZOrder(1);
    row->addChild(glow);
    UIElement* icon = mSource.icon(league, {x, 0.0f}, 0.5f);
    icon->getProp<UIPHint>()->setContent(mSource.hint(league), 0, {0.0f, -2.0f}, glm::vec2(0.0f));
    row->addChild(icon);
}

void LeaguesList::_addReward(UIElement* row, uint32_t league, uint32_t place, float x,
                             float firstSlot) const {
    const gameAPI::Reward reward = mSource.reward(league, place);
    if (UIElement* cards = reward.isEmpty()
                               ? nullptr
                               : ui_lib::reward::available(reward, true, true, 0.3f, {x, 0.0f}, 0,
                                                           ui_lib::reward::LockedType::None, -10.0f, 0.0f,
                                                           false, ui_lib::reward::CollectedType::Marker)) {
        cards->setAnchor(Align::CenterLeft);
        row->addChild(cards);
    }
    const int empty = std::max(0, kRewardSlots - static_cast<int>(reward.getNumItems()));
    for (int i = 0; i < empty; ++i)
        row->addChild(placeholder(firstSlot - kSlotStep * static_cast<float>(i)));
}

UIElement* LeaguesList::_createItem(uint32_t league, bool current) {
    const float height = rowHeight();
    UIElement* back = nullptr;
    if (current) {
        back = ui_lib::text_area::createTinted("Frame", {kWidth, height}, glm::vec2(0.0f), 0xFF00CA64u, 1.0f);
        back->addChild(ui_lib::text_area::createTinted("Bkg", {kWidth - 4.0f, height - 4.0f}, glm::vec2(0.0f),
                                                       0xFF000000u, 0.3f));
    } else {
        back = ui_lib::text_area::createTinted("Bkg", {kWidth, height}, glm::vec2(0.0f), 0xFF000000u, 0.3f);
    }
    _addIcon(back, league, -349.0f);
    back->addChild(ui_lib::image::create("icon_unit_power_red", {-253.0f, 0.0f}));
    UIElement* power =
        ui_lib::text::create("Power", ui_tools::numberToString(mSource.battlePowerMin(league), true).data(),
                             {130.0f, -1.0f}, bold(Font::Size::S20), {-235.0f, 0.0f}, false);
    power->setAnchor(Align::CenterLeft);
    back->addChild(power);
    _addReward(back, league, 1, -129.0f, 260.0f);

    UIElement* expand = ui_lib::empty::create("Expand", {10.0f, 10.0f}, {361.0f, 0.0f});
    UIElement* icon = ui_lib::image::create(
        "Icon", league == mExpanded ? "ratings_arena_btn_up" : "ratings_arena_btn_down", glm::vec2(0.0f));
    // The button is as big as the image it shows.
    expand->setSize(icon->getSize());
    expand->addChild(icon);
    UIPButton* button = expand->getProp<UIPButton>();
    button->setHighlight(true);
    button->setTouchPadding({5.0f, 5.0f});
    // Each tab's list lives as long as the program.
    button->setClickCallback([this, league] { _onItemButton(league); });
    back->addChild(expand);

    UIElement* row =
        ui_lib::empty::create(std::to_string(league).c_str(), {kWidth, height + 2.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    row->addChild(back);
    return row;
}

UIElement* LeaguesList::_createPlaces(uint32_t league) const {
    const uint32_t entries = mSource.rewardsCount(league);
    const float height = rowHeight();
    const float extent = entries > 1 ? height * static_cast<float>(entries - 1) : 0.0f;
    UIElement* places = ui_lib::empty::create("Places", {kPlacesWidth, extent}, {-37.0f, 0.0f});
    places->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    if (entries <= 1)
        return places;
    const float half = height * 0.5f;
    for (uint32_t place = 2; place <= entries; ++place) {
        const float y = height * static_cast<float>(place - 2) - half * static_cast<float>(entries - 2);
        UIElement* sub = ui_lib::text_area::createTinted(
            ("Place_" + std::to_string(place)).c_str(), {kPlacesWidth, height}, {0.0f, y}, 0xFF000000u, 0.3f);
        _addIcon(sub, league, -291.0f);
        UIElement* label = ui_lib::text::createLocalized(
            "Text", "IDS_RATING_ARENA_LEAGUES_PLACE", {{"&value", std::to_string(place), {}, false}},
            {220.0f, -1.0f}, bold(Font::Size::S20), {-227.0f, 0.0f}, false);
        label->setAnchor(Align::CenterLeft);
        sub->addChild(label);
        _addReward(sub, league, place, -93.0f, 297.0f);
        places->addChild(sub);
    }
    for (uint32_t j = 0; j + 1 < entries; ++j)
        places->addChild(ui_lib::line::create(
            {677.0f, 2.0f}, {0.0f, height * static_cast<float>(j) - half * static_cast<float>(entries - 1)},
            0xFFFFFFFFu, 0.1f));
    return places;
}

void LeaguesList::_onItemButton(uint32_t league) {
    mExpanded = mExpanded == league ? 0 : league;
    if (!mScroller)
        return;
    auto* list = mScroller->getProp<UIPDynamicScroller>();
    list->scrollToItem(-1);
    // The lowest leagues sit at the end of the list: their places come into view.
    if (league <= kLowestLeaguesScrolled)
        list->scrollForced({50.0f, 50.0f});
}

LeaguesList& RatingArenaMainLeaguesTab::list() {
    static LeaguesList leagues(LeaguesSource{
        [] { return api::RatingArenaLeagueLogic::getLeaguesCount(); },
        [] {
            const api::RatingArenaLeagueLogic* logic = api::RatingArenaLeagueLogic::get();
            return logic ? logic->getLeague() : 0u;
        },
        [](uint32_t league) { return api::RatingArenaLeagueLogic::getBattlePowerMin(league); },
        [](uint32_t league) { return api::RatingArenaLeagueLogic::getSeasonRewardsCount(league); },
        [](uint32_t league, uint32_t place) {
            return api::RatingArenaLeagueLogic::getSeasonReward(league, place);
        },
        [](uint32_t league, const glm::vec2& pos, float scale) {
            return lib::createLeagueIcon(league, pos, scale);
        },
        [](uint32_t league) { return lib::leagueIconHintFactory(league); },
    });
    return leagues;
}

void RatingArenaMainPopup::_leaguesContent(bool) {
    if (UIElement* content = _freshContent(TabType::Leagues))
        RatingArenaMainLeaguesTab::list().build(content);
}

} // namespace rating_arena::ui
