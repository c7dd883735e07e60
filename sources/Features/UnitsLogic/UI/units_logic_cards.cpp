#include "sources/Features/UnitsLogic/UI/units_logic_cards.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace units_logic::ui::lib {

UnitInfo::UnitInfo(const gameAPI::Unit* unit) {
    if (unit) {
        uid = unit->getUID();
        name = unit->getName();
    }
}

UIElement* card(const UnitInfo& info, bool, const glm::vec2& pos, float scale) {
    UIElement* elem =
        ui_tools::createElem("UnitCard", 0, nullptr, UIElement::Align::Center, UIElement::Anchor::Center);
    elem->setSize(kCardSize * scale);
    elem->setPos(pos);
    elem->setTag(int(info.uid));
    return elem;
}

} // namespace units_logic::ui::lib
