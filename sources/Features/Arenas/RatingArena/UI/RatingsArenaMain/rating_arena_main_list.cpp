#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_list.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <algorithm>
#include <string>

namespace rating_arena::ui::main_list {
namespace {

using Align = UIElement::Align;

constexpr int kRewardSlots = 5;
// The own row's green shows through its row's shade, at 0.1 on every other
// row: dark enough there for its white texts, as the current league's row reads.
constexpr uint32_t kOwnGreen = 0xFF00A050u;

UIElement* rewardPlaceholder(float x, float scale) {
    UIElement* slot = ui_lib::image::create("Empty", "icon_equip_card_bkg_crude", {x, 0.0f}, scale);
    slot->getProp<UIPImage>()->setColor(0xFF000000u);
    slot->setAlpha(0.1f, false);
    slot->setAlign(Align::CenterRight);
    return slot;
}

// A sub-tab button of `group` named by its side ("left", "right").
UIElement* subTabButton(const char* side, const glm::vec2& pos, const char* group, const char* caption,
                        float captionWidth, bool selected, std::function<void()> onTap) {
    UIElement* tab = ui_lib::empty::create(side, glm::vec2(0.0f), pos);
    UIPButton* button = tab->getProp<UIPButton>();
    button->setTouchFlag(true);
    button->setGroup(group);
    const std::string off = std::string("header_tabs_2_") + side + "_off";
    const std::string on = std::string("header_tabs_2_") + side + "_on";
    button->setStateInfo(UIPButton::State::Normal, off.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         0xFF6C7D86u);
    button->setStateInfo(UIPButton::State::Pressed, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         0xFF00CCFFu);
    button->setStateInfo(UIPButton::State::Disabled, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         0xFF00CCFFu);
    button->setClickCallback(std::move(onTap));
    if (selected)
        button->setSelected(true);
    tab->addChild(ui_lib::text::createLocalized("Text", caption, {captionWidth, -1.0f}, bold(Font::Size::S15),
                                                glm::vec2(0.0f), true));
    return tab;
}

} // namespace

ui_lib::text::Info bold(Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

UIElement* blackArea(const char* name, const glm::vec2& size, const glm::vec2& pos, float alpha) {
    return ui_lib::text_area::createTinted(name, size, pos, 0xFF000000u, alpha);
}

float screenHeight() {
    return UIElement::getScreen()->getSize().y;
}

UIElement* columnsHat(float top, std::span<const float> lines, std::span<const ColumnTitle> titles) {
    UIElement* hat = blackArea("Hat", {kWidth, 38.0f}, {kColumnX, top}, 0.3f);
    hat->setAlign(Align::TopCenter);
    for (float x : lines)
        hat->addChild(ui_lib::line::create({2.0f, 27.0f}, {x, 0.0f}, 0xFFFFFFFFu, 0.1f));
    for (const ColumnTitle& title : titles)
        hat->addChild(ui_lib::text::createLocalized(title.key, {title.width, -1.0f}, bold(Font::Size::S15),
                                                    {title.x, 0.0f}, true));
    return hat;
}

UIElement* listPanel(const char* name) {
    UIElement* panel = blackArea(name, {kWidth, screenHeight() - 125.0f}, {kColumnX, 0.0f}, 0.3f);
    panel->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    return panel;
}

UIElement* emptyListBox(const char* name, const char* textKey, float top) {
    UIElement* box = blackArea(name, {kWidth, 470.0f}, {kColumnX, top}, 0.3f);
    box->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    box->addChild(ui_lib::text::createLocalized("Text", textKey, {600.0f, -1.0f},
                                                bold(Font::Size::S20, 0xFFC6C6C6u), glm::vec2(0.0f), true));
    return box;
}

UIElement* subTabBar(const char* group, float captionWidth, SubTab left, SubTab right) {
    UIElement* bar =
        ui_lib::scaled_bg::create("HeaderTabs", "header_tabs_2_panel_%s", {496.0f, 50.0f}, {kColumnX, 96.0f});
    bar->setAlign(Align::TopCenter);
    UIPButton::createGroup(group);
    bar->addChild(subTabButton("left", {-121.0f, 0.0f}, group, left.caption, captionWidth, left.selected,
                               std::move(left.onTap)));
    bar->addChild(subTabButton("right", {121.0f, 0.0f}, group, right.caption, captionWidth, right.selected,
                               std::move(right.onTap)));
    return bar;
}

std::vector<PlaceReward> loadBrackets(const plist::Elem& brackets) {
    std::vector<PlaceReward> out;
    for (unsigned i = 0; brackets.isValid() && i < brackets.getNumElems(); ++i) {
        const plist::Elem bracket = brackets.getElemAt(i);
        out.push_back({static_cast<uint32_t>(bracket.getElem("place_since").getInt(0)),
                       static_cast<uint32_t>(bracket.getElem("place_to").getInt(0)),
                       gameAPI::Reward::fromPlist(bracket.getElem("rewards"))});
    }
    return out;
}

const gameAPI::Reward* rewardOfPlace(const std::vector<PlaceReward>& brackets, uint32_t place) {
    for (const PlaceReward& entry : brackets)
        if (entry.since <= place && place <= entry.to)
            return &entry.reward;
    return nullptr;
}

void addPlaceTint(UIElement* row, unsigned rank) {
    static constexpr uint32_t kPlaceTints[] = {0xFFFFD24Au, 0xFFC7E5FFu, 0xFFFF7E20u};
    if (rank >= std::size(kPlaceTints))
        return;
    UIElement* tint = ui_lib::image::create("Tint", "ratings_arena_row", glm::vec2(0.0f));
    tint->getProp<UIPImage>()->setColor(kPlaceTints[rank]);
    tint->setSize(row->getSize());
    tint->setZOrder(1);
    row->addChild(tint);
}

void addRewardColumn(UIElement* row, const gameAPI::Reward* reward, bool own) {
    constexpr float kScale = 0.28f;
    constexpr float kFirstSlot = 42.0f;
    constexpr float kSlotStep = 79.0f;
    int empty = kRewardSlots;
    if (reward) {
        if (UIElement* cards = ui_lib::reward::available(*reward, true, true, kScale, {400.0f, 0.0f}, 0,
                                                         ui_lib::reward::LockedType::None, -10.0f, 0.0f,
                                                         false, ui_lib::reward::CollectedType::Marker)) {
            cards->setAlign(Align::CenterRight);
            cards->setAnchor(Align::CenterLeft);
            row->addChild(cards);
        }
        empty = std::max(0, kRewardSlots - static_cast<int>(reward->getNumItems()));
    } else if (own) {
        row->addChild(ui_lib::text::createLocalized("NoReward", "IDS_RATING_ARENA_NO_REWARD", {800.0f, -2.0f},
                                                    bold(Font::Size::S17), {203.0f, 0.0f}, true));
        return;
    }
    for (int i = 0; i < empty; ++i)
        row->addChild(rewardPlaceholder(kFirstSlot + kSlotStep * static_cast<float>(i), kScale));
}

UIElement* wrapItem(UIElement* row, bool own, bool pinned) {
    const char* name = pinned ? "player_pinned_item" : own ? "player_item" : "item";
    const float height = kRowHeight + 2.0f + (own ? 4.0f : 0.0f);
    UIElement* item = ui_lib::empty::create(name, {kWidth, height}, glm::vec2(0.0f));
    item->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    item->addChild(row);
    if (own) {
        UIElement* frame = ui_lib::text_area::createTinted("Frame", row->getSize() + glm::vec2(4.0f),
                                                           glm::vec2(0.0f), kOwnGreen, 1.0f);
        frame->setZOrder(-1);
        item->addChild(frame);
    }
    return item;
}

void fillListWithPinned(UIElement* scroller, UIPDynamicScroller::Factory makeRow,
                        UIPDynamicScroller::Validator hasRow, int firstIndex, glm::vec2 offset,
                        bool ownListed, std::function<void()> onScrolled, UIElement* pinned) {
    auto* list = scroller->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, 20);
    list->setup(std::move(makeRow), std::move(hasRow), firstIndex, false);
    list->scrollForced(offset);
    if (ownListed)
        scroller->setEventHandler(
            [onScrolled = std::move(onScrolled)](unsigned prop, unsigned code, uint64_t) {
                if (prop == UIPDynamicScroller::kType && code == UIPDynamicScroller::Scrolled)
                    onScrolled();
                return false;
            });
    pinned->setZOrder(100);
    scroller->addChild(pinned);
    pinned->setAlign(Align::BottomCenter);
}

void updatePinnedVisibility(UIElement* scroller, UIElement* pinned, int ownIndex) {
    if (!scroller || !pinned)
        return;
    const auto* list = scroller->getProp<UIPDynamicScroller>();
    const UIElement* ownRow = list->getContainer() ? list->getContainer()->getChild("player_item") : nullptr;
    bool visible = false;
    if (ownIndex < 0)
        visible = true; // an entry outside the list has no row of its own to scroll to
    else if (ownRow)
        visible = ownRow->getAbsCenter().y > pinned->getAbsCenter().y;
    else
        visible = ownIndex > list->getLastIndex();
    pinned->setVisible(visible);
}

bool pinnedVisibilityMoved(const UIElement* pinned, bool& shown, bool force) {
    const bool visible = pinned->isVisible();
    if (visible == shown && !force)
        return false;
    shown = visible;
    return true;
}

} // namespace rating_arena::ui::main_list
