#include "sources/Features/Battle/UI/VYX/VYXButtonSpeedUp.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace battle::ui {

void VYXButtonSpeedUp::draw(UIElement* parent) {
    parent->addChild(ui_lib::empty::create("SpeedupAdsBtn", {64.0f, 64.0f}, {0.0f, 0.0f}));
}

} // namespace battle::ui
