// How a set popup's scroller reads to a test: its group headers (key, and
// whether a separator line runs above) and its card cells in order, each
// with its column, its row within its group and its button. Main thread of
// the test only; the elements stay the popup's.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonUI/PopupPage.h"

#include <cmath>
#include <string>
#include <vector>

namespace set_content_test {

struct Cell {
    UIElement* element = nullptr;
    int group = -1;
    int column = -1;
    int row = -1;
};

struct Grid {
    bool found = false;
    // "<key>", with " line" when a separator runs above the header.
    std::vector<std::string> headers;
    std::vector<Cell> cells;
    bool spacer = false;
};

inline Grid readGrid(const PopupPage* popup) {
    Grid grid;
    UIElement* paper = popup ? popup->getRoot()->getChildByPath("Skin.Paper") : nullptr;
    UIElement* scroller = nullptr;
    for (UIElement* child = paper ? paper->getFirstChild() : nullptr; child && !scroller;
         child = child->getNext())
        if (child->hasProp<UIPScroller>())
            scroller = child;
    if (!scroller)
        return grid;
    grid.found = true;
    float groupTop = 0.0f;
    for (UIElement* item = scroller->getProp<UIPScroller>()->getContainer()->getFirstChild(); item;
         item = item->getNext()) {
        if (item->hasProp<UIPButton>()) {
            const int column = static_cast<int>(std::lround((item->getPos().x + 232.5f) / 155.0f));
            const int row = static_cast<int>(std::lround((item->getPos().y - groupTop) / 125.0f));
            grid.cells.push_back({item, static_cast<int>(grid.headers.size()) - 1, column, row});
            continue;
        }
        std::string key;
        bool line = false;
        for (UIElement* part = item->getFirstChild(); part; part = part->getNext()) {
            if (part->hasProp<UIPLocalizable>())
                key = part->getProp<UIPLocalizable>()->getKey();
            else
                line = true;
        }
        if (key.empty()) {
            grid.spacer = true;
            continue;
        }
        grid.headers.push_back(key + (line ? " line" : ""));
        groupTop = item->getPos().y + item->getSize().y + 10.0f;
    }
    return grid;
}

inline void tapCell(const Cell& cell) {
    cell.element->sendEvent(cell.element, UIPButton::kType, UIPButton::Click, 0);
}

} // namespace set_content_test
