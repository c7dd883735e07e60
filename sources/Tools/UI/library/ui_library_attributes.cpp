#include "sources/Tools/UI/library/ui_library_attributes.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace ui_lib::attribute {
namespace ui_library_attributes {

constexpr uint32_t kAddedGreen = 0xFF114E00u;
constexpr int kRowTextSize = 17;

struct TextLook {
    const char* name;
    const char* text;
    int size;
    uint32_t color;
    glm::vec2 area;
    const char* font;
};

UIElement* addText(UIElement* parent, const TextLook& look, const glm::vec2& pos, unsigned align,
                   unsigned anchor, int zOrder) {
    UIElement* elem = ui_tools::createElem(look.name, zOrder, parent, align, anchor);
    elem->setPos(pos, true);
    ui_tools::createText(elem, look.text, look.size, look.area, look.color, 0, look.font, 0);
    return elem;
}

void addSeparator(UIElement* row, unsigned corner, const glm::vec2& pos) {
    UIElement* line = image::create("Line", "text_area_3_c", pos);
    line->getProp<UIPImage>()->setColor(0xFFE6D0ACu);
    line->setSize({row->getSize().x, 2.0f});
    line->setZOrder(0);
    line->setAlignAndAnchor(corner, corner);
    row->addChild(line);
}

} // namespace ui_library_attributes

using namespace ui_library_attributes;

UIElement* createRow(float width) {
    UIElement* row = ui_tools::createElem("Attribute", 2, nullptr, 0, 0);
    row->setSize({width, 49.0f});
    return row;
}

void fillRow(UIElement* row, bool withArrow, float width) {
    TOLMAR_ASSERT(row);
    UIElement* icon = image::create("Icon", "button_icon_close", {31.0f, 1.0f});
    icon->setZOrder(2);
    icon->setAlign(3);
    icon->setAnchor(4);
    row->addChild(icon);
    addText(row,
            {"TextName", "Name", kRowTextSize, paper::kTextColor, {width - 70.0f, -1.0f}, "Tahoma-Regular"},
            {74.0f, -9.0f}, 3, 3, 2);
    addText(row, {"TextValue", "999", kRowTextSize, paper::kTextColor, {200.0f, 40.0f}, "Tahoma-Bold"},
            {74.0f, 9.0f}, 3, 3, 2);
    addText(row, {"TextAddValue", "999", kRowTextSize, kAddedGreen, {200.0f, 40.0f}, "Tahoma-Bold"},
            {withArrow ? 195.0f : 125.0f, 9.0f}, 3, 3, 2);
    if (withArrow) {
        UIElement* arrow = image::create("ArrowAddValue", "change_param_arrow", {152.0f, 9.0f});
        arrow->getProp<UIPImage>()->setColor(kAddedGreen);
        arrow->setZOrder(2);
        arrow->setAlign(3);
        row->addChild(arrow);
    }
}

UIElement* create(bool withArrow, float width) {
    UIElement* row = createRow(width);
    fillRow(row, withArrow, width);
    return row;
}

UIElement* createList(const std::vector<UIElement*>& rows, bool linesBetween, float gap) {
    UIElement* list = ui_tools::createElem("AttributesList", 2, nullptr, 4, 0);
    float y = 0.0f;
    float widest = 0.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        UIElement* row = rows[i];
        if (!row)
            continue;
        row->setPos({0.0f, y}, true);
        if (!linesBetween)
            addSeparator(row, 7, {0.0f, -2.0f});
        else if (i > 0)
            addSeparator(row, 1, {0.0f, -gap / 2.0f});
        list->addChild(row);
        widest = std::max(widest, row->getSize().x);
        y += row->getSize().y + gap;
    }
    list->setSize({widest, y});
    return list;
}

UIElement* createOverallPower(int textSize, bool withAddedValue, float valueTextWidth) {
    UIElement* power = image::create("OverallPower", "icon_power", glm::vec2(0.0f));
    addText(power, {"TextName", "Name", kRowTextSize, paper::kTextColor, {200.0f, -1.0f}, "Tahoma-Regular"},
            {43.0f, -22.0f}, 4, 3, 2);
    UIElement* value =
        addText(power, {"TextValue", "999", textSize, 0xFF000000u, {valueTextWidth, -1.0f}, "Tahoma-Bold"},
                {43.0f, 31.0f}, 4, 6, 2);
    if (withAddedValue)
        addText(value, {"TextAddValue", "+999", textSize, kAddedGreen, {105.0f, -1.0f}, "Tahoma-Bold"},
                {-10.0f, 0.0f}, 5, 3, 0);
    UIElement* catcher = ui_tools::createElem("TouchCatcher", 0, power, 3, 3);
    catcher->setSize({280.0f, power->getSize().y});
    return power;
}

} // namespace ui_lib::attribute
