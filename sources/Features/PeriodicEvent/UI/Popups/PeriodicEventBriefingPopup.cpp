#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventBriefingPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <cstdio>

namespace periodic_event::ui {
namespace {

using api::CellObjectType;
constexpr float kRewardScale = 0.35f;
using gameAPI::resource::Type;

constexpr float kHealthBarWidth = 72.0f;

struct MultiplierColors {
    uint32_t glow;
    uint32_t text;
};

// The common multiplier's colours for any type but rare and epic.
MultiplierColors colorsOf(Type type) {
    switch (type) {
    case Type::EventMultiplierRare:
        return {0xFF87E7FFu, 0xFF003D57u};
    case Type::EventMultiplierEpic:
        return {0xFFFFBA00u, 0xFF573400u};
    default:
        return {0xFFFF9000u, 0xFF571B00u};
    }
}

bool isEventPoints(const gameAPI::RewardItem& item) {
    return item.getType() == gameAPI::RewardItem::Type::Resource &&
           item.getResource().type == Type::EventPoints;
}

// The running mission's multiplier, or none.
const api::PeriodicEvent* multiplied() {
    const api::PeriodicEvent* event = api::PeriodicEvent::get();
    return event && event->getMultiplierType() < Type::Num ? event : nullptr;
}

} // namespace

bool PeriodicEventBriefingPopup::_validateCreationParam(Params& params) {
    return popup_tools::readCellIndex(params, mCellIndex);
}

const api::CellInfo* PeriodicEventBriefingPopup::_cell() const {
    const api::PeriodicEvent* event = api::PeriodicEvent::get();
    return event ? event->getCell(mCellIndex) : nullptr;
}

const char* PeriodicEventBriefingPopup::_getTitle(std::vector<UIPLocalizable::FormatParam>&) {
    const api::CellInfo* cell = _cell();
    switch (cell ? cell->objectType : CellObjectType::Start) {
    case CellObjectType::Enemy:
        return "IDS_PERIODIC_EVENT_BRIEFING_TITLE_ENEMY";
    case CellObjectType::MiniBoss:
        return "IDS_PERIODIC_EVENT_BRIEFING_TITLE_MINI_BOSS";
    case CellObjectType::Boss:
        return "IDS_PERIODIC_EVENT_BRIEFING_TITLE_BOSS";
    default:
        return "";
    }
}

bool PeriodicEventBriefingPopup::_isBoss() {
    const api::CellInfo* cell = _cell();
    return cell && (cell->objectType == CellObjectType::MiniBoss || cell->objectType == CellObjectType::Boss);
}

std::vector<gameAPI::EquippedUnitWithState> PeriodicEventBriefingPopup::_getEnemyUnits() {
    const api::CellInfo* cell = _cell();
    if (!cell)
        return {};
    // Named as the check reads.
    const api::CellInfo* cellInfo = cell;
    TOLMAR_SOFT_ASSERT(cellInfo->enemyInfo.squad.equippedUnits().size() <= 7);
    return cellInfo->enemyInfo.squad.equippedUnits();
}

std::list<std::shared_ptr<gameAPI::Commander>> PeriodicEventBriefingPopup::_getEnemyCommanders() {
    const api::CellInfo* cell = _cell();
    if (!cell)
        return {};
    const gameAPI::Squad::Commanders& commanders = cell->enemyInfo.squad.getCommanders();
    return {commanders.begin(), commanders.end()};
}

gameAPI::Reward PeriodicEventBriefingPopup::_getReward() {
    const api::CellInfo* cell = _cell();
    if (!cell)
        return {};
    gameAPI::Reward reward = api::PeriodicEvent::getBaseReward(cell->enemyInfo);
    if (multiplied())
        reward.removeItemsIf(isEventPoints);
    return reward;
}

float PeriodicEventBriefingPopup::_getRewardOffsetX() {
    return multiplied() ? kMultipliedRewardX : 0.0f;
}

UIElement* PeriodicEventBriefingPopup::_createUnitItem(const gameAPI::EquippedUnitWithState& unit) {
    const units_logic::ui::lib::UnitInfo info(&unit.getUnit());
    UIElement* card = units_logic::ui::lib::card(info, true, kCardScale, glm::vec2(0.0f));
    if (!card)
        return nullptr;
    UIElement* item = ui_lib::empty::create(glm::vec2(80.0f, card->getSize().y), glm::vec2(0.0f, -5.0f));
    item->addChild(card);
    UIElement* back = ui_lib::line::create("HealthBack", {74.0f, 12.0f}, {0.0f, 64.0f}, 0xFF000000u, 0.3f);
    item->addChild(back);
    const double health = unit.getState().health;
    const float width = health > 0.0 ? float(health * kHealthBarWidth * 0.01) : 0.0f;
    UIElement* bar = ui_lib::line::create("Health", {width, 10.0f}, {1.0f, 0.0f}, 0xFFFF0000u, 1.0f);
    bar->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    back->addChild(bar);
    if (health <= 0.0)
        card->setSaturation(0.0f, true);
    return item;
}

void PeriodicEventBriefingPopup::_onShow() {
    AttackBriefingPopup::_onShow();
    const api::PeriodicEvent* event = multiplied();
    UIElement* reward = event && getRoot() ? getRoot()->getChildByPath("Skin.Paper.Reward") : nullptr;
    if (reward)
        _createMultiplierBlock(reward, *event);
}

void PeriodicEventBriefingPopup::_createMultiplierBlock(UIElement* reward, const api::PeriodicEvent& event) {
    const ui_lib::text::Info captionStyle =
        popup_tools::textStyle(Font::Name::TahomaRegular, Font::Size::S17, ui_lib::paper::kTextColor);
    if (UIElement* caption =
            ui_lib::text::createLocalized("IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_MULTIPLIER", {700.0f, -1.0f},
                                          captionStyle, {-kMultipliedRewardX, -63.0f}, true))
        reward->addChild(caption);

    UIElement* row = ui_lib::empty::create("MultiplierRow", glm::vec2(10.0f), {-kMultipliedRewardX, 3.0f});
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(UIPLayout::Row);
    reward->addChild(row);

    const Type type = event.getMultiplierType();
    const MultiplierColors colors = colorsOf(type);
    UIElement* icon =
        ui_lib::image::create("Icon", ui_lib::resources::getIconName(type).c_str(), glm::vec2(0.0f), 0.7f);
    icon->getProp<UIPLayout>()->setMargins(0, 13, 0, 0);
    icon->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(type), 3, glm::vec2(0.0f),
                                         glm::vec2(0.0f));
    UIElement* glow = ui_lib::glow::create("Glow", glm::vec2(120.0f), glm::vec2(0.0f), colors.glow, 1.0f);
    glow->setZOrder(-1);
    icon->addChild(glow);
    char factor[16];
    std::snprintf(factor, sizeof(factor), "x%u", event.getMultiplier());
    if (UIElement* text =
            ui_lib::text::create("Text", factor, {200.0f, -1.0f},
                                 popup_tools::textStyle(Font::Name::TahomaBold, Font::Size::S25, colors.text),
                                 {0.0f, 45.0f}, true))
        icon->addChild(text);
    row->addChild(icon);
    row->addChild(ui_lib::empty::create("Spacer", glm::vec2(10.0f), glm::vec2(0.0f)));

    uint64_t points = 0;
    if (const api::CellInfo* cell = _cell())
        for (const gameAPI::RewardItem& item : cell->enemyInfo.reward.getItems())
            if (isEventPoints(item))
                points += item.getResource().amount;
    gameAPI::Reward multipliedPoints;
    multipliedPoints.addItem(gameAPI::RewardItem(Type::EventPoints, points), false);
    if (UIElement* card =
            ui_lib::reward::availableAt(multipliedPoints, {-kMultipliedRewardX, 3.0f}, 0,
                                        ui_lib::reward::LockedType::None, true, false, kRewardScale))
        row->addChild(card);
}

void PeriodicEventBriefingPopup::_onAttack() {
    api::PeriodicEvent* event = api::PeriodicEvent::get();
    if (!event || !event->moveTo(mCellIndex))
        return;
    _playAttackConfirmSound();
    page_context::requestFeatureUpdate(event);
}

} // namespace periodic_event::ui
