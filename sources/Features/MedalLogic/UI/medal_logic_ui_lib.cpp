#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace medal_logic::ui::lib {

UIElement* itemForInventory(std::shared_ptr<gameAPI::Medal> medal) {
    if (!medal)
        return nullptr;
    UIElement* item =
        ui_tools::createElem("MedalItem", 0, nullptr, UIElement::Align::Center, UIElement::Anchor::Center);
    item->setSize(glm::vec2(kInventoryItemSide));
    item->setTag(int(medal->getUID()));
    return item;
}

} // namespace medal_logic::ui::lib
