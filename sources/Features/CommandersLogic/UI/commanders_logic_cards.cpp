#include "sources/Features/CommandersLogic/UI/commanders_logic_cards.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace commanders_logic::ui::lib {

UIElement* card(std::shared_ptr<gameAPI::Commander> commander, bool, const glm::vec2& pos, float scale) {
    if (!commander)
        return nullptr;
    UIElement* elem = ui_tools::createElem("CommanderCard", 0, nullptr, UIElement::Align::Center,
                                           UIElement::Anchor::Center);
    elem->setSize(kCardSize * scale);
    elem->setPos(pos);
    elem->setTag(int(commander->getUID()));
    return elem;
}

} // namespace commanders_logic::ui::lib
