// Attribute rows (an icon, a name, a value and an added value), lists of them
// with separators, and the overall-power row. They are templates: the caller
// replaces the placeholder icon and texts. Main thread only; every builder
// returns a new element without a parent, which the caller attaches.
#pragma once

#include <vector>

class UIElement;

namespace ui_lib::attribute {

// "Attribute" of (width, 49), draw order 2, align and anchor 0, no children.
UIElement* createRow(float width);
// Adds "Icon", "TextName", "TextValue", "TextAddValue" and, with the arrow,
// "ArrowAddValue" (which moves the added value right).
void fillRow(UIElement* row, bool withArrow, float width);
UIElement* create(bool withArrow, float width);

// "AttributesList": the rows stacked from y 0, each followed by the gap;
// sized to the widest row and the stack's height. The list takes the rows.
// Separators go between rows, or under every row without `linesBetween`.
UIElement* createList(const std::vector<UIElement*>& rows, bool linesBetween, float gap);

// "OverallPower": the power icon with a name, a value of `textSize` points
// in `valueTextWidth`, optionally an added value beside it, and a
// "TouchCatcher" 280 wide over the row.
UIElement* createOverallPower(int textSize, bool withAddedValue, float valueTextWidth);

} // namespace ui_lib::attribute
