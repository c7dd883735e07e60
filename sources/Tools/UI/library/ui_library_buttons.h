// Button builders: skinned push buttons in twelve shapes and eight colours
// with a label, icon or number as their replaceable "Content", square icon
// and round image buttons, tabs on four sides, the popups' close cross, info
// buttons and text links. Main thread only; every builder returns a new
// element without a parent (null on a bad enumerator), which the caller
// attaches.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

class Page;
class UIElement;

namespace ui_lib::button {

// Tags that later code finds confirm and cancel buttons by.
constexpr int kConfirmTag = 123;
constexpr int kCancelTag = 124;

enum class Type : int {
    Normal = 0,
    Small = 1,
    Short = 2,
    Long = 3,
    LongWide = 4,
    Square = 5,
    SquareBig = 6,
    Circle = 7,
    Switcher = 8,
    Tumbler = 9,
    Wide256x126 = 10,
    Wide453x109 = 11,
    Num = 12,
};

// The face's tint.
enum class Color : int {
    Color0 = 0, Color1, Color2, Color3, Color4, Color5, Color6, Color7,
    Num = 8,
};

enum class TabSize : int { Size0 = 0, Size1, Size2, Size3, Size4, Num = 5 };
enum class TabSide : int { Side0 = 0, Side1, Side2, Side3, Num = 4 };

using Callback = std::function<void()>;
using Updater = std::function<void(UIElement*)>;
using Params = std::vector<UIPLocalizable::FormatParam>;

// ---- Core builders

UIElement* createBase(const char* name, Type type, Color color);
UIElement* create(const char* name, Type type, Color color, Callback callback, const glm::vec2& pos);
UIElement* create(const char* name, Type type, Color color, const char* label, Callback callback,
                  const glm::vec2& pos);
UIElement* createWithText(const char* name, Type type, Color color, const char* label);

// Replaces the button's "Content" (the button may be null). A key the string
// tables hold is bound and follows language changes; any other text is shown
// as written. Returns the new "Content".
UIElement* setContent(Updater updater, const char* text, Font::Size size, UIElement* button, int lines);
UIElement* setText(const char* text, Font::Size size, UIElement* button, int lines);
UIElement* setTextDefault(const char* text, UIElement* button);
UIElement* setTextWithTitle(const char* titleKey, const char* text, UIElement* button);
UIElement* setIconAndText(const char* icon, const char* key, UIElement* button, Font::Size size, float iconScale);
// An icon scale of 0 fits icons taller than 40 to 40.
UIElement* setIconAndValue(const char* icon, long long amount, UIElement* button, Font::Size size,
                           float iconScale);
UIElement* setIconAndValue(const char* icon, long long amount, UIElement* button, float iconScale = 0.0f);
UIElement* setIconValueAndTitle(const char* icon, long long amount, const char* titleKey, UIElement* button,
                                float iconScale = 0.0f);

UIElement* createIcon(const char* name, Color color, const char* icon, Callback callback, const glm::vec2& pos,
                      bool big);
UIElement* createCircle(const char* name, Color color, const char* image, Callback callback, const glm::vec2& pos,
                        float imageScale);

// ---- Tabs

UIElement* createTabBase(TabSize size, TabSide side, Callback callback, const char* name, float along);
UIElement* createTabIconBase(TabSize size, TabSide side, Callback callback, const char* icon, const char* name,
                             float along);
// A label across the tab (sides 2 and 3) fits short of its right end by endRoom, where a mark may stand.
UIElement* createTabTextBase(TabSize size, TabSide side, Callback callback, const char* key, const char* name,
                             float along, float endRoom = 0.0f);
void setTabLook(UIElement* tab, TabSize size, TabSide side, const char* look, uint32_t color);
// With an icon, a label or neither; with a look name the tab joins that radio group.
UIElement* createTab(TabSize size, TabSide side, Callback callback, const char* icon, const char* label,
                     const char* look, uint32_t color, const char* name = "Button", float along = 0.0f);

// ---- Close cross, info buttons and links

// The top-right cross of popups: closes the topmost popup while one is open.
UIElement* close(bool minimize);
// How the cross closes a popup; the page bases install it at start-up.
void setClosePopupHook(std::function<void(Page* popup)> hook);

UIElement* createInfo(const char* image, Callback callback, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* info(Callback callback, const glm::vec2& pos);
UIElement* info2(Callback callback, const glm::vec2& pos);
UIElement* info3(Callback callback, const glm::vec2& pos);
UIElement* info4(Callback callback, const glm::vec2& pos);
UIElement* look(Callback callback, const glm::vec2& pos);

// The label preset; a null style takes it.
const ui_lib::text::Info& getLabelInfo();
UIElement* createTextLink(const char* key, const Params& params, const glm::vec2& area, const glm::vec2& pos,
                          Callback callback, const ui_lib::text::Info* style);

// ---- Wrappers (Type and Color fixed; unnamed forms are "Button")

UIElement* create(const char* name, const char* label, Callback callback, const glm::vec2& pos);
UIElement* create(const char* label, Callback callback, const glm::vec2& pos);
UIElement* create(Callback callback, const glm::vec2& pos);
UIElement* createColor1(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createColor1(Callback callback, const glm::vec2& pos);
UIElement* createColor2(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createColor2(Callback callback, const glm::vec2& pos);
UIElement* createColor3(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createColor3(Callback callback, const glm::vec2& pos);
UIElement* createColor4(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createColor4(Callback callback, const glm::vec2& pos);
UIElement* createColor6(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createColor6(Callback callback, const glm::vec2& pos);
UIElement* createSmall(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createSmall(Callback callback, const glm::vec2& pos);
UIElement* createSmallColor1(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createSmallColor1(Callback callback, const glm::vec2& pos);
UIElement* createSmallColor2(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createSmallColor2(Callback callback, const glm::vec2& pos);
UIElement* createSmallColor3(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createSmallColor4(const char* label, Callback callback, const glm::vec2& pos);
UIElement* createShortColor2(Callback callback, const glm::vec2& pos);
UIElement* createShortColor3(Callback callback, const glm::vec2& pos);
UIElement* createLongColor1(Callback callback, const glm::vec2& pos);
UIElement* createLong(Callback callback, const glm::vec2& pos);
UIElement* createIconColor5(const char* icon, Callback callback, const glm::vec2& pos);
UIElement* createIconColor4(const char* icon, Callback callback, const glm::vec2& pos);
UIElement* createIconColor1(const char* icon, Callback callback, const glm::vec2& pos);
UIElement* createIconColor7(const char* icon, Callback callback, const glm::vec2& pos);
UIElement* createIconColor3(const char* icon, Callback callback, const glm::vec2& pos);
UIElement* createIconBigColor1(const char* icon, Callback callback, const glm::vec2& pos);
UIElement* createCircleColor0(const char* image, Callback callback, const glm::vec2& pos);

// Tab wrappers (TabSize, TabSide as named).
UIElement* createTabWithIconNamed(const char* icon, Callback callback, const char* look, uint32_t color,
                                  const char* name, float along);
UIElement* createTabWithText(const char* label, Callback callback, const char* look, float along);
UIElement* createTabWithIcon(const char* icon, Callback callback, const char* look, float along);
UIElement* createTabSide2WithText(const char* label, Callback callback, const char* look, float along);
UIElement* createTabSide2WithIcon(const char* icon, Callback callback, const char* look, float along);
UIElement* createTabSize1WithText(const char* label, Callback callback, const char* look, float along,
                                  float endRoom = 0.0f);
// The content element goes into the tab (null content: a bare tab).
UIElement* createTabSize3(UIElement* content, Callback callback, const char* look, float along);
UIElement* createTabSize4(UIElement* content, Callback callback, const char* look, float along);
UIElement* createTabInParent(UIElement* content, Callback callback, const char* look, float along);
UIElement* createTabSize2Side2(UIElement* content, Callback callback, const char* look, float along);

} // namespace ui_lib::button
