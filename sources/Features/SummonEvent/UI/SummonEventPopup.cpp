#include "sources/Features/SummonEvent/UI/SummonEventPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace summon_event::ui {
namespace {

using api::SummonEvent;
using Tier = gameAPI::Unit::Tier;

constexpr int kCellsPerRow = 6;
constexpr float kRowsTop = 147.0f;
constexpr float kRowStep = 275.0f;
constexpr float kCellStep = 146.0f;
constexpr float kSheetTop = 260.0f;
constexpr const char* kIconPanelPath = "Skin.Scroller._container.Body.MainPrizeBar.IconPanel";

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color, bool shadow) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    info.shadow = shadow;
    info.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return info;
}
ui_lib::text::Info whiteBold17() {
    return style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu, true);
}
ui_lib::text::Info blackRegular17() {
    return style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u, false);
}

UIElement* place(UIElement* elem, unsigned align, unsigned anchor) {
    ui_tools::setAlign(elem, align);
    ui_tools::setAnchor(elem, anchor);
    return elem;
}

// A row fitted to its children.
UIElement* row(const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create("Row", {10.0f, 10.0f}, pos);
    UIPLayout* layout = elem->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    return elem;
}

UIElement* pointsIcon(float scale) {
    UIElement* icon = ui_lib::image::create("summon_event_icon_points", glm::vec2(0.0f), scale);
    icon->getProp<UIPImage>()->setNearestFilter(true);
    return icon;
}

UIElement* gap(float width) {
    return ui_lib::empty::create("Gap", {width, 10.0f}, glm::vec2(0.0f));
}

std::string pair(uint32_t shown, uint32_t total) {
    char text[32];
    std::snprintf(text, sizeof(text), "%u/%u", shown, total);
    return text;
}

// The main prize is the last checkpoint; none without checkpoints.
int mainPrizeIndex(const SummonEvent& event) {
    return event.getCheckpointsCount() - 1;
}

uint32_t shownPoints(const SummonEvent& event) {
    const int last = mainPrizeIndex(event);
    return last < 0 ? event.getPoints() : std::min(event.getPoints(), event.getCheckpointCondition(last));
}

// The colour of the prize's first item: its resource's, its tier's or its
// grade's; 0 for other kinds.
uint32_t prizeColor(const gameAPI::Reward& reward) {
    if (reward.isEmpty())
        return 0;
    const gameAPI::RewardItem& item = reward.getItems()[0];
    switch (item.getType()) {
    case gameAPI::RewardItem::Type::Resource:
        return ui_lib::resources::getColor(item.getResource().type);
    case gameAPI::RewardItem::Type::Unit:
        return units_logic::ui::lib::getRarityColor(unsigned(item.getUnit().tier), false);
    case gameAPI::RewardItem::Type::Equipment:
        return equip_logic::ui::lib::getTierColor(item.getEquip().tier);
    case gameAPI::RewardItem::Type::Medal:
        return medal_logic::ui::lib::getTierGlowColor(item.getMedal().tier);
    default:
        return 0;
    }
}

struct RuleTier {
    Tier tier;
    const char* colorCode;
};

} // namespace

SummonEventPopup::~SummonEventPopup() = default;

void SummonEventPopup::_onShow() {
    gameAPI::protocol::visitPage(gameAPI::Feature::Type::SummonEvent, "");
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* skin = ui_lib::empty::create("Skin", {10.0f, 10.0f}, glm::vec2(0.0f));
    skin->setZOrder(10);
    root->addChild(skin);
    skin->getProp<UIPScreenResizable>()->setCallback(
        [skin](UIElement*) {
            skin->setSize({940.0f, UIElement::getScreen()->getSize().y});
        },
        true);
    _createScreenBtn([] {});

    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2", [this] { _close(); },
        {445.0f, 32.0f}, false);
    close->setZOrder(100);
    ui_tools::setAlign(close, 1);
    skin->addChild(close);
    skin->addChild(
        place(ui_lib::line::create("Line", {880.0f, 40.0f}, {-30.0f, 12.0f}, 0xFF000000u, 0.5f), 1, 1));
    UIElement* title = ui_lib::text::createLocalized(
        "Title", "IDS_SUMMON_EVENT_TITLE", {800.0f, 40.0f},
        style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u, false), {0.0f, 36.0f}, false);
    title->setZOrder(4);
    ui_tools::setAlign(title, 1);
    skin->addChild(title);
    UIElement* scroller =
        place(ui_lib::scroller::createVertical("Scroller", {940.0f, 480.0f}, glm::vec2(0.0f)), 7, 7);
    skin->addChild(scroller);
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [scroller](UIElement*) {
            scroller->setSize({940.0f, UIElement::getScreen()->getSize().y - 60.0f});
            scroller->getProp<UIPScroller>()->refreshKeepOffset();
        },
        true);

    _content();
    regEvent(kSummonStartingEvent, [this](void* param) { onEvent(kSummonStartingEvent, param); });
    regEvent(kSummonStartedEvent, [this](void* param) { onEvent(kSummonStartedEvent, param); });
    if (SummonEvent* event = SummonEvent::get())
        event->saveUpdateTimestamp();
}

void SummonEventPopup::_content() {
    UIElement* scroller = getRoot()->getChildByPath("Skin.Scroller");
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    prop->clear(true);
    mItems.clear();
    mTimer.reset();
    const SummonEvent* event = SummonEvent::get();
    if (!event) {
        _failCreation();
        return;
    }

    UIElement* body = place(ui_lib::empty::create("Body", {940.0f, 100.0f}, glm::vec2(0.0f)), 1, 1);
    // The background shows once it is downloaded.
    if (const Material* background = event->getBackgroundMaterial()) {
        UIElement* back =
            place(ui_lib::image::create("Back", background->getName().data(), {3.0f, 290.0f}, 0.5f), 2, 8);
        back->setZOrder(0);
        body->addChild(back);
    }

    UIElement* label = ui_lib::text::createLocalized("IDS_SUMMON_EVENT_HEADER_ENDS_IN", {500.0f, -1.0f},
                                                     whiteBold17(), {0.0f, 18.0f}, false);
    ui_tools::setAlign(label, 1);
    UIElement* timeRow = row({0.0f, 17.0f});
    ui_tools::setAlign(timeRow, 7);
    timeRow->addChild(ui_lib::image::create("time_icon", glm::vec2(0.0f), 0.8f));
    timeRow->addChild(gap(15.0f));
    UIElement* time = ui_lib::text::create(
        "Time", ui_tools::timeToLongString(event->getSecondsLeft()).data(), {300.0f, -1.0f},
        style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFE950u, true), glm::vec2(0.0f), false);
    timeRow->addChild(time);
    UIElement* timer =
        place(ui_lib::scaled_bg::create("TimerBanner", "summon_event_tl_banner_%s",
                                        {std::max(label->getSize().x, timeRow->getSize().x) + 40.0f, 58.0f},
                                        {0.0f, 10.0f}),
              0, 0);
    timer->addChild(label);
    timer->addChild(timeRow);
    body->addChild(timer);
    mTimer = VantorTimer::create(
        [time] {
            const SummonEvent* live = SummonEvent::get();
            time->getProp<UIPText>()->setText(
                ui_tools::timeToLongString(live ? live->getSecondsLeft() : 0).data());
        },
        true, "", 1.0f);

    UIElement* period = ui_lib::text::createLocalized(
        "IDS_SUMMON_EVENT_HEADER_PERIOD",
        {{"&begin", ui_tools::dateToString(int64_t(event->getStartTimestamp()), true).data(), {}, false},
         {"&end", ui_tools::dateToString(int64_t(event->getEndTimestamp()), true).data(), {}, false}},
        {600.0f, -1.0f}, whiteBold17(), glm::vec2(0.0f), true);
    UIElement* periodBanner =
        place(ui_lib::scaled_bg::create("PeriodBanner", "summon_event_tr_banner_%s",
                                        {period->getSize().x + 40.0f, 58.0f}, {0.0f, 10.0f}),
              2, 2);
    periodBanner->addChild(period);
    body->addChild(periodBanner);

    body->addChild(place(
        ui_lib::text::createLocalized("NameText", "IDS_SUMMON_EVENT_HEADER_NAME", {520.0f, -1.0f},
                                      style(Font::Name::TahomaRegular, Font::Size::S30, 0xFFFFFFFFu, true),
                                      {11.0f, 80.0f}, false),
        0, 0));
    body->addChild(place(
        ui_lib::text::createLocalized("DescText", "IDS_SUMMON_EVENT_HEADER_DESC", {520.0f, -2.0f},
                                      style(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu, true),
                                      {11.0f, 120.0f}, false),
        0, 0));

    const int last = mainPrizeIndex(*event);
    const uint32_t total = last < 0 ? 0 : event->getCheckpointCondition(last);
    const uint32_t shown = shownPoints(*event);
    UIElement* earned = row({0.0f, 18.0f});
    ui_tools::setAlign(earned, 1);
    earned->addChild(ui_lib::text::createLocalized("Earned", "IDS_SUMMON_EVENT_HEADER_EARNED_POINTS",
                                                   {{"&value", pair(shown, total), {}, false}},
                                                   {400.0f, -1.0f}, whiteBold17(), glm::vec2(0.0f), false));
    earned->addChild(gap(5.0f));
    earned->addChild(pointsIcon(0.75f));
    UIElement* prizeBanner =
        place(ui_lib::scaled_bg::create("MainPrizeBanner", "summon_event_bl_banner_%s",
                                        {earned->getSize().x + 40.0f, 58.0f}, {22.0f, 236.0f}),
              0, 6);
    prizeBanner->addChild(earned);
    body->addChild(prizeBanner);
    UIElement* bar = place(
        ui_lib::progress_bar::createColor2("MainPrizeBar", {433.0f, 23.0f}, {15.0f, 237.0f}, false), 0, 6);
    // A main prize at 0 points would divide by zero: its bar stays empty.
    ui_lib::progress_bar::setFill(bar, total > 0 ? float(shown) / float(total) : 0.0f);
    body->addChild(bar);
    UIElement* iconPanel = place(ui_lib::empty::create("IconPanel", {10.0f, 10.0f}, {-22.0f, 4.0f}), 5, 5);
    bar->addChild(iconPanel);
    _mainPrizeItem(iconPanel);

    UIElement* container = ui_lib::empty::create("Rewards", {911.0f, 10.0f}, glm::vec2(0.0f));
    place(container, 1, 1);
    container->addChild(place(ui_lib::header::create({873.0f, 44.0f}, ui_lib::header::Color::Brown,
                                                     "IDS_SUMMON_EVENT_REWARDS_TITLE", {}, nullptr),
                              1, 1));
    container->addChild(place(ui_lib::text::createLocalized("IDS_SUMMON_EVENT_REWARDS_DESC", {830.0f, -1.0f},
                                                            blackRegular17(), {0.0f, 87.0f}, false),
                              1, 1));
    _createRules(container, _createCheckpoints(container));

    const glm::vec2 sheetSize = container->getSize() + glm::vec2(29.0f, 39.0f);
    UIElement* sheet = place(ui_lib::skin::create(sheetSize, {0.0f, kSheetTop}, 2), 1, 1);
    UIElement* tab = ui_lib::image::create("button_tab_hor_on", {337.0f, -7.0f}, 1.0f);
    tab->setZOrder(-1);
    ui_tools::setAlign(tab, 1);
    for (float x : {-71.0f, 71.0f}) {
        UIElement* arrow = ui_lib::image::create("change_param_arrow", {x, -13.0f}, 0.6f);
        arrow->getProp<UIPImage>()->setColor(0xFF000000u);
        arrow->getProp<UIPImage>()->setRotation(90.0f);
        tab->addChild(arrow);
    }
    tab->addChild(ui_lib::text::createLocalized("IDS_SUMMON_EVENT_HEADER_DROP_DOWN", {120.0f, -1.0f},
                                                blackRegular17(), {0.0f, -13.0f}, true));
    sheet->addChild(tab);
    UIElement* paper = ui_lib::paper::createInPopup(sheet);
    sheet->addChild(paper);
    paper->addChild(container);
    body->addChild(sheet);

    body->setSize({940.0f, sheetSize.y + kSheetTop});
    prop->addElement(body);
    prop->updateContent();
}

float SummonEventPopup::_createCheckpoints(UIElement* container) {
    const int count = SummonEvent::get()->getCheckpointsCount();
    if (count <= 0)
        return 97.0f;
    const int rows = (count + kCellsPerRow - 1) / kCellsPerRow;
    for (int r = 0; r < rows; ++r) {
        UIElement* line = place(
            ui_lib::empty::create("CheckpointsRow", {10.0f, 10.0f}, {0.0f, kRowsTop + kRowStep * float(r)}),
            1, 1);
        const int cells = std::min(kCellsPerRow, count - kCellsPerRow * r);
        UIElement* start = ui_lib::image::create("bar_bkg_lt", {-435.0f, -19.0f}, 1.0f);
        ui_tools::setAlign(start, 1);
        UIElement* middle = ui_lib::image::create("bar_bkg_ct", glm::vec2(0.0f), 1.0f);
        middle->setSize({kCellStep * float(cells) - 24.0f, 30.0f});
        middle->setZOrder(0);
        start->addChild(place(middle, 5, 3));
        UIElement* end = ui_lib::image::create("bar_bkg_rt", glm::vec2(0.0f), 1.0f);
        end->setZOrder(0);
        middle->addChild(place(end, 5, 3));
        line->addChild(start);
        for (int k = 0; k < cells; ++k) {
            const int index = kCellsPerRow * r + k;
            UIElement* cell = _createCell(index, k + 1 == cells);
            cell->setPos({-366.0f + kCellStep * float(k), 0.0f}, true);
            line->addChild(cell);
            mItems.push_back(cell);
        }
        for (int j = 0; j + 1 < cells; ++j)
            line->addChild(
                place(ui_lib::line::create("Separator", {2.0f, 183.0f},
                                           {-293.0f + kCellStep * float(j), -4.0f}, 0xFFD7C4A2u, 1.0f),
                      1, 1));
        container->addChild(line);
    }
    return kRowsTop + kRowStep * float(rows) - 50.0f;
}

UIElement* SummonEventPopup::_createCell(int index, bool lastOfRow) {
    const SummonEvent* event = SummonEvent::get();
    UIElement* cell = place(ui_lib::empty::create("Cell", {143.0f, 182.0f}, glm::vec2(0.0f)), 1, 1);
    const gameAPI::Reward reward = event->getCheckpointReward(index);
    const uint32_t condition = event->getCheckpointCondition(index);
    const uint32_t previous = index > 0 ? event->getCheckpointCondition(index - 1) : 0;
    const bool reached = event->canCollectReward(index);
    const bool collected = reward.isCollected();

    UIElement* item = place(ui_lib::text_area::create2("Item", cell->getSize(), glm::vec2(0.0f)), 1, 1);
    cell->addChild(item);
    // clang-format off
    if (!reward.isEmpty() || TOLMAR_SOFT_ASSERT(!"Fail to " "!rewardItems.empty()"" !!!")) {
        // clang-format on
        const bool unit = reward.getItems()[0].getType() == gameAPI::RewardItem::Type::Unit;
        if (UIElement* cards = ui_lib::reward::available(
                reward, false, true, unit ? 0.32f : 0.45f, {0.0f, -19.0f}, 5,
                ui_lib::reward::LockedType::None, 0.0f, 0.0f, false, ui_lib::reward::CollectedType::Marker))
            item->addChild(cards);
        if (!collected) {
            UIElement* gradient =
                ui_lib::image::create("Gradient", "summon_event_gradient", glm::vec2(0.0f), 1.0f);
            gradient->setSize(item->getSize());
            gradient->setZOrder(1);
            gradient->getProp<UIPImage>()->setColor(reached ? 0xFF0ED3FFu : 0xFFFFD24Au);
            item->addChild(gradient);
        }
        char amount[24];
        std::snprintf(amount, sizeof(amount), "x%u", unsigned(reward.getItems()[0].getCount()));
        item->addChild(ui_lib::text::create(
            "Amount", amount, {130.0f, -1.0f},
            style(Font::Name::TahomaBold, Font::Size::S17, 0xFF006789u, false), {0.0f, 64.0f}, true));
        if (reached) {
            const unsigned i = unsigned(index);
            item->addChild(ui_lib::button::createSmall(
                "IDS_COMMON_BUTTON_COLLECT", [this, i] { _onCollectCheckpoint(i); }, {0.0f, 115.0f}));
        }
        if (reached || collected) {
            UIElement* marker =
                ui_lib::image::create("CompleteMarker", "button_small_bkg", {0.0f, 115.0f}, 1.0f);
            marker->getProp<UIPImage>()->setColor(0xFF000000u);
            marker->setAlpha(0.1f, false);
            marker->addChild(ui_lib::image::create("check_box_2_marker", {5.0f, -15.0f}, 1.0f));
            marker->setVisible(collected);
            item->addChild(marker);
        }
        if (collected)
            item->setAlpha(item->getAlpha() * 0.5f, true);
    }

    UIElement* bar =
        ui_lib::progress_bar::createColor3("Bar", {144.0f, 20.0f}, {0.0f, -111.0f}, false, false);
    const uint32_t span = condition > previous ? condition - previous : 1;
    const uint32_t points = event->getPoints();
    const uint32_t progress = points > previous ? std::min(points - previous, span) : 0;
    ui_lib::progress_bar::setFill(bar, float(progress) / float(span));
    bar->addChild(ui_lib::text::create("Text", std::to_string(condition < 2 ? 1 : condition).c_str(),
                                       {130.0f, -1.0f}, whiteBold17(), {0.0f, -1.0f}, true));
    if (!lastOfRow && !reached && !collected)
        bar->addChild(
            place(ui_lib::line::create("Tick", {2.0f, 25.0f}, {-1.0f, 0.0f}, 0xFF8A8985u, 1.0f), 5, 4));
    cell->addChild(bar);
    return cell;
}

void SummonEventPopup::_createRules(UIElement* container, float y) {
    UIElement* header = place(ui_lib::header::create({873.0f, 44.0f}, ui_lib::header::Color::Brown,
                                                     "IDS_SUMMON_EVENT_RULES_TITLE", {}, nullptr),
                              1, 1);
    header->setPos(header->getPos() + glm::vec2(0.0f, y), true);
    container->addChild(header);
    const float z = y + 78.0f;
    _createRuleItem(container, int(Tier::Common), {-218.0f, z + 69.0f});
    _createRuleItem(container, int(Tier::Rare), {0.0f, z + 69.0f});
    _createRuleItem(container, int(Tier::Epic), {218.0f, z + 69.0f});
    container->addChild(place(ui_lib::text::createLocalized("IDS_SUMMON_EVENT_RULES_DESC", {830.0f, -1.0f},
                                                            blackRegular17(), {0.0f, z + 9.0f}, false),
                              1, 1));
    UIElement* points = row({0.0f, z + 44.0f});
    ui_tools::setAlign(points, 1);
    const SummonEvent* event = SummonEvent::get();
    points->addChild(ui_lib::text::createLocalized(
        "Earned", "IDS_SUMMON_EVENT_HEADER_EARNED_POINTS",
        {{"&value", "<sz:20>" + std::to_string(shownPoints(*event)) + "</sz>", {}, false}}, {400.0f, -1.0f},
        blackRegular17(), glm::vec2(0.0f), false));
    points->addChild(gap(5.0f));
    points->addChild(pointsIcon(1.0f));
    container->addChild(points);
    UIElement* attention =
        place(ui_lib::text::createLocalized("IDS_SUMMON_EVENT_RULES_ATTENTION", {830.0f, 0.0f},
                                            blackRegular17(), {-415.0f, z + 378.0f}, false),
              1, 0);
    container->addChild(attention);
    container->setSize({911.0f, z + 378.0f + attention->getSize().y + 30.0f});
}

void SummonEventPopup::_createRuleItem(UIElement* parent, int tier, const glm::vec2& position) {
    static constexpr RuleTier kTiers[] = {
        {Tier::Common, "#00e45b"}, {Tier::Rare, "#45c4ff"}, {Tier::Epic, "#fe6bff"}};
    const RuleTier* rule = nullptr;
    for (const RuleTier& each : kTiers)
        if (int(each.tier) == tier)
            rule = &each;
    if (!rule)
        return;
    UIElement* area = ui_lib::text_area::create2("RuleItem", {200.0f, 301.0f}, position);
    area->addChild(units_logic::ui::lib::cardShirtImage(rule->tier, glm::vec2(0.0f), 0.5f, 0.0f));
    UIElement* gradient = ui_lib::image::create("Gradient", "summon_event_gradient", glm::vec2(0.0f), 1.0f);
    gradient->setSize(area->getSize());
    gradient->setZOrder(1);
    gradient->getProp<UIPImage>()->setColor(units_logic::ui::lib::getRarityColor(unsigned(tier), false));
    area->addChild(gradient);
    const ui_lib::text::Info bold = style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u, false);
    const std::string name = "<clr:" + std::string(rule->colorCode) + ">" +
                             localization_tool::getLocalizedName(rule->tier) + "</clr>";
    area->addChild(
        ui_lib::text::create("TierName", name.c_str(), {190.0f, -1.0f}, bold, {0.0f, 17.0f}, true));
    area->addChild(ui_lib::text::createLocalized("IDS_SUMMON_EVENT_RULES_HERO", {190.0f, -1.0f}, bold,
                                                 {0.0f, 34.0f}, true));
    UIElement* points = row({0.0f, 28.0f});
    ui_tools::setAlign(points, 7);
    points->addChild(pointsIcon(1.0f));
    points->addChild(gap(5.0f));
    points->addChild(ui_lib::text::createLocalized(
        "Points", "IDS_SUMMON_EVENT_RULES_POINTS",
        {{"&value", std::to_string(SummonEvent::getPointsForTier(rule->tier)), {}, false}}, {500.0f, -1.0f},
        blackRegular17(), glm::vec2(0.0f), false));
    area->addChild(points);
    parent->addChild(area);
}

void SummonEventPopup::_mainPrizeItem(UIElement* iconPanel) {
    iconPanel->removeAllChildren(true);
    const SummonEvent* event = SummonEvent::get();
    const int last = event ? mainPrizeIndex(*event) : -1;
    // Without checkpoints there is no main prize to show or collect.
    if (last < 0)
        return;
    const gameAPI::Reward prize = event->getCheckpointReward(last);
    UIElement* cards = ui_lib::reward::availableAt(prize, {0.0f, -2.0f}, 5, ui_lib::reward::LockedType::None,
                                                   true, false, 0.23f);
    if (!cards)
        return;
    iconPanel->addChild(cards);
    iconPanel->setSize(cards->getSize());
    UIPButton* button = iconPanel->getProp<UIPButton>();
    if (event->canCollectReward(last)) {
        cards->setDisabled(true, true);
        button->setClickCallback([this, last] {
            SummonEvent* live = SummonEvent::get();
            if (!live || !live->canCollectReward(last))
                return;
            PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(live->getCheckpointReward(last))),
                            nullptr);
            live->collectReward(last);
            _onCollectMainPrize();
        });
        const uint32_t color = prizeColor(prize);
        UIElement* glow = ui_lib::image::create("Glow", "glow", glm::vec2(0.0f), 5.0f);
        glow->getProp<UIPImage>()->setAdditive(true);
        glow->getProp<UIPImage>()->setColor(color);
        glow->setZOrder(-1);
        iconPanel->addChild(glow);
        _startRaysEffect(glm::vec2(0.0f), unsigned(-1), color, cards, 0.4f);
    } else if (prize.isCollected()) {
        cards->setDisabled(true, true);
        UIElement* mark = ui_lib::image::create("Marker", "check_box_2_marker", {5.0f, -15.0f}, 1.0f);
        mark->setZOrder(10);
        iconPanel->addChild(mark);
    }
}

UIElement* SummonEventPopup::_iconPanel() const {
    return getRoot() ? getRoot()->getChildByPath(kIconPanelPath) : nullptr;
}

void SummonEventPopup::_onCollectCheckpoint(unsigned index) {
    SummonEvent* event = SummonEvent::get();
    if (!event || index >= mItems.size())
        return;
    if (UIElement* item = mItems[index]->getChild("Item")) {
        for (const char* hidden : {"Button", "Gradient"})
            if (UIElement* elem = item->getChild(hidden))
                elem->setVisible(false);
        if (UIElement* marker = item->getChild("CompleteMarker"))
            marker->setVisible(true);
        item->setAlpha(item->getAlpha() * 0.5f, true);
    }
    const int i = int(index);
    if (!event->canCollectReward(i))
        return;
    const gameAPI::Reward reward = event->getCheckpointReward(i);
    if (!reward.isEmpty())
        PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
    event->collectReward(i);
    if (i == mainPrizeIndex(*event))
        _onCollectMainPrize();
}

void SummonEventPopup::_onCollectMainPrize() {
    _stopUIEffect(kMainPrizeEffect);
    if (UIElement* panel = _iconPanel()) {
        panel->getProp<UIPButton>()->setClickCallback([] {});
        UIElement* mark = ui_lib::image::create("Marker", "check_box_2_marker", {5.0f, -15.0f}, 1.0f);
        mark->setZOrder(10);
        panel->addChild(mark);
    }
    const SummonEvent* event = SummonEvent::get();
    if (event && mainPrizeIndex(*event) >= 0)
        _onCollectCheckpoint(unsigned(mainPrizeIndex(*event)));
}

void SummonEventPopup::onEvent(unsigned short id, void* param) {
    if (id == kSummonStartedEvent) {
        _onCollectMainPrize();
        return;
    }
    if (id == kSummonStartingEvent) {
        SummonEvent* event = SummonEvent::get();
        if (event && mainPrizeIndex(*event) >= 0 && event->canCollectReward(mainPrizeIndex(*event)))
            event->collectReward(mainPrizeIndex(*event));
        return;
    }
    PopupPage::onEvent(id, param);
}

void SummonEventPopup::_onShowAnimFinished() {
    _startUIEffect(kMainPrizeEffect);
}

void SummonEventPopup::_initShowUIEffect() {
    constexpr const char* kBody = "Skin.Scroller._container.Body.";
    const auto body = [](const char* name) { return std::string(kBody) + name; };
    _createUIEffect("OpenPopup",
                    {{"Skin.Line", {0.0f, 50.0f}, true},
                     {"Skin.Title", {0.0f, 50.0f}, false},
                     {"Skin.CloseBtn", {0.0f, 50.0f}, false},
                     {body("TimerBanner"), {-50.0f, 0.0f}, true},
                     {body("PeriodBanner"), {-50.0f, 0.0f}, false},
                     {body("NameText"), {-50.0f, 0.0f}, false},
                     {body("DescText"), {-50.0f, 0.0f}, false},
                     {body("MainPrizeBanner"), {-50.0f, 0.0f}, false},
                     {body("MainPrizeBar"), {-50.0f, 0.0f}, false},
                     {body("Back"), {-50.0f, 0.0f}, false},
                     {body("Skin"), {0.0f, -50.0f}, true}},
                    nullptr, 0.0f);
}

void SummonEventPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Skin.Line", {0.0f, -50.0f}},
                                  {"Skin.Title", {0.0f, -50.0f}},
                                  {"Skin.CloseBtn", {0.0f, -50.0f}},
                                  {"Skin.Scroller", {0.0f, -50.0f}}});
}

} // namespace summon_event::ui
