#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace units_logic::ui::lib {

UIElement* previewUnitsSquad(const gameAPI::Squad* /*squad*/, std::function<void()> /*onEmptySlot*/,
                             const glm::vec2& pos, float scale, bool /*mirrored*/, bool /*compact*/) {
    UIElement* preview = ui_lib::empty::create("UnitsSquad", glm::vec2(10.0f), pos);
    preview->setScale(glm::vec2(scale), false);
    return preview;
}

} // namespace units_logic::ui::lib
