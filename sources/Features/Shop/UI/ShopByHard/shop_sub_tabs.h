// What the premium shop's discount and progress offers tabs share: the row
// of three sub-tabs (the "Tabs" element, its radio group, the tab buttons
// with their off and on looks, labels and markers, and the panel and lines
// under them), the "Content" under the row with its scroller sized to the
// popup, and their text styles. Main thread only; every element goes into
// the given parent; the popup outlives the elements sized to it.
#pragma once

#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

class BasePage;
class UIElement;

namespace shop::ui::sub_tabs {

// A new "Tabs" in `content` in place of the old one; its radio group is
// named for `owner` in `groupName`.
UIElement* createRow(UIElement* content, const void* owner, std::string& groupName);
// "Tab_<index>" at `pos` in `tabs`, showing "shop_tab_<side>_off" at rest and
// "shop_tab_<side>_on" pressed or disabled.
UIElement* createTab(UIElement* tabs, int index, const char* side, const glm::vec2& pos);
using TabMaker = std::function<UIElement*(UIElement* tabs, int index, const std::string& groupName)>;
// The whole row in `content`: createRow, then the three tabs that
// `makeTab(tabs, index, groupName)` makes, then finishRow under them.
void buildRow(UIElement* content, const void* owner, float top, std::initializer_list<float> lineYs,
              const TabMaker& makeTab);
// The tab's label, the localized `key`, at y `labelY`.
void labelTab(UIElement* tab, const char* key, float labelY);
// The tab's markers of the two possibilities.
void markTab(UIElement* tab, uint32_t firstPossibility, uint32_t secondPossibility);
// The panel "_bkg" as wide as the tabs at y `top` - 7, and a line at each of
// `lineYs`.
void finishRow(UIElement* tabs, float widths, float top, std::initializer_list<float> lineYs);

// A new "Content" in `outer` in place of the old one, as large as the
// popup's root.
UIElement* replaceContent(UIElement* outer, const BasePage& popup);
// The scroller's content laid out, the scroller `height` high and as wide as
// its content up to the popup's width right of `left`.
void fitScroller(UIElement* scroller, const BasePage& popup, float left, float height);

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color, bool shadow);
ui_lib::text::Params param(const char* tag, std::string value);

} // namespace shop::ui::sub_tabs
