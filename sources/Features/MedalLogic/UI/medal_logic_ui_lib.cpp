#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"

#include "TolmarEngine/native/tools/uni_param.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"

namespace medal_logic::ui::lib {

UIElement* itemForInventory(std::shared_ptr<gameAPI::Medal> medal) {
    if (!medal)
        return nullptr;
    UIElement* item = ui_lib::empty::create(glm::vec2(kInventoryItemSide), glm::vec2(0.0f));
    item->getProp<UIPButton>()->setClickCallback(
        [medal] { ui_lib::pages::showPopup("MedalInfoPopup", UniParam<1024u>(medal)); });
    item->addChild(card(medal.get(), false, true, glm::vec2(0.0f), 0.36f));
    return item;
}

} // namespace medal_logic::ui::lib
