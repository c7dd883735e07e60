#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_ui_cards.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"

#include <algorithm>

namespace periodic_event::ui::lib {
namespace {

constexpr glm::vec2 kBarSize{81.0f, 10.0f};

void fill(UIElement* bar, double percent) {
    if (bar)
        bar->getProp<UIPBar>()->setValue(float(std::clamp(percent, 0.0, 100.0)));
}

} // namespace

UIElement* healthBar(const char* name, const glm::vec2& pos, int value, int backValue) {
    using ui_lib::progress_bar::Color;
    using ui_lib::progress_bar::Type;
    UIElement* back =
        ui_lib::progress_bar::create(name, Type::Type1, Color::Color1, kBarSize, pos, true, false);
    if (!back)
        return nullptr;
    fill(back, backValue);
    // Thin bars are named "Bar".
    UIElement* front = ui_lib::progress_bar::createThinColor0(kBarSize, glm::vec2(0.0f), false, false);
    if (front) {
        fill(front, value);
        back->addChild(front);
    }
    return back;
}

UIElement* unitCard(const units_logic::ui::lib::UnitInfo& info, double health, float scale) {
    UIElement* container = ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    UIElement* card = units_logic::ui::lib::card(info, true, scale, {0.0f, scale * -10.0f / 0.36f});
    if (card)
        container->addChild(card);
    UIElement* bar = ui_lib::progress_bar::createThinColor0(
        kBarSize, {0.0f, std::max(64.0f, scale * 69.0f / 0.36f)}, true, false);
    if (bar) {
        fill(bar, health);
        container->addChild(bar);
    }
    if (health <= 0.0 && card)
        card->setSaturation(0.0f, true);
    return container;
}

UIElement* unitCard(const gameAPI::Unit& unit, double health, float scale) {
    return unitCard(units_logic::ui::lib::UnitInfo(&unit), health, scale);
}

units_logic::ui::lib::UnitInfo strongestUnit(gameAPI::Unit::Name name) {
    const api::PeriodicEvent* event = api::PeriodicEvent::get();
    gameAPI::UnitsInventory::UnitPtr best;
    // The inventory is a new one: it must outlive the loop over its units.
    const gameAPI::UnitsInventory units = event ? event->getAllUnits() : gameAPI::UnitsInventory();
    for (const gameAPI::UnitsInventory::UnitPtr& unit : units.getUnits())
        if (unit->getName() == name && (!best || unit->getPower() > best->getPower()))
            best = unit;
    // The empty record: no kind and no tier, so the card reads "not owned".
    if (!best)
        return units_logic::ui::lib::UnitInfo();
    return units_logic::ui::lib::UnitInfo(best.get());
}

UIElement* gain(const gameAPI::Gain& gain, const glm::vec2& pos) {
    return units_logic::ui::lib::gainCard(gain, pos, strongestUnit);
}

} // namespace periodic_event::ui::lib
