#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace equip_logic::ui::lib {

UIElement* itemForInventory(std::shared_ptr<gameAPI::Equip> equip) {
    if (!equip)
        return nullptr;
    UIElement* item =
        ui_tools::createElem("EquipItem", 0, nullptr, UIElement::Align::Center, UIElement::Anchor::Center);
    item->setSize(glm::vec2(kInventoryItemSide));
    item->setTag(int(equip->getUID()));
    return item;
}

} // namespace equip_logic::ui::lib
