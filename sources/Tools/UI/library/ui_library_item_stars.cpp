#include "sources/Tools/UI/library/ui_library_item_stars.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace ui_lib::item_stars {

void addGradeStars(UIElement* card, uint32_t grade, uint32_t maxGrade, bool withAdd, bool hidden) {
    UIElement* column =
        ui_tools::createElem("Stars", 0, card, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    column->setSize(glm::vec2(10.0f));
    const int places = static_cast<int>(std::min(maxGrade, kMaxGradeStars));
    const int built = withAdd ? static_cast<int>(kMaxGradeStars) : places;
    for (int i = 0; i < built; ++i) {
        UIElement* star = ui_lib::image::create(std::to_string(i).c_str(), "star_level_grade",
                                                glm::vec2(95.0f, 90.0f - 46.0f * float(i)));
        column->addChild(star);
        if (withAdd) {
            UIElement* add = ui_lib::image::create("Add", "star_level_green", glm::vec2(0.0f));
            add->setHidden(true, 0);
            star->addChild(add);
        }
        if (uint32_t(i) >= grade) {
            star->getProp<UIPImage>()->setColor(0xFF000000u);
            star->setAlpha(0.6f, false);
        }
        star->setHidden(i >= places, 0);
    }
    column->setHidden(hidden, 0);
}

} // namespace ui_lib::item_stars
