// Text builders: elements with a text prop in one of the game's eight fonts
// and sixteen sizes, shown plainly, bound to a localization key (following
// language changes) or written by an updater. Main thread only; every builder
// returns a new element without a parent, which the caller attaches.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIElement;
class UIPText;

namespace Font {
enum class Name : uint32_t {
    TahomaRegular = 0,
    TahomaBold = 1,
    PobedaRegular = 2,
    PobedaBold = 3,
    CourierNew = 4,
    CourierNewBold = 5,
    B52 = 6,
    JMHTypewriter = 7,
    Num = 8,
};
// Indices into the nominal point sizes (the first two out of order).
enum class Size : uint32_t {
    S40 = 0, S45, S10, S12, S14, S15, S17, S20, S22, S25, S30, S35, S46, S50, S55, S80,
    Num = 16,
};
} // namespace Font

namespace ui_lib::text {

struct Info {
    Font::Name font = Font::Name::TahomaRegular;
    Font::Size size = Font::Size::S40;
    // 0 takes the size table's value.
    uint32_t pointSize = 0;
    uint32_t color = 0xFFFFFFFFu;
    int lineAlignment = 0;
    int lineLayout = 0;
    bool shadow = false;
    glm::vec2 shadowOffset{0.0f, 0.0f};
    bool underline = false;
    bool outline = false;
    int outlineThickness = 1;
    uint32_t outlineColor = 0xFF000000u;
};

// The style of a plain text: a font, a size and a colour, the rest as an
// Info has it.
Info style(Font::Name font, Font::Size size, uint32_t color);
// Tahoma-Bold in the green of a thing done or collected (0xFF00D337), edged
// in a dark green: alone the light green is faint on the light rows and
// cards it marks.
Info doneStyle(Font::Size size);

using Params = std::vector<UIPLocalizable::FormatParam>;
using Updater = std::function<void(UIElement*)>;

// Null (reported) for a size index of 16 or more or a font of 8 or more. A
// centred text is aligned and anchored at its centre whatever the defaults.
UIElement* create(const char* name, const char* text, const glm::vec2& area, const Info& style,
                  const glm::vec2& pos, bool centred);
UIElement* create(const char* text, const glm::vec2& area, const Info& style, const glm::vec2& pos, bool centred);

UIElement* createLocalized(const char* name, const char* key, const glm::vec2& area, const Info& style,
                           const glm::vec2& pos, bool centred);
UIElement* createLocalized(const char* name, const char* key, const Params& params, const glm::vec2& area,
                           const Info& style, const glm::vec2& pos, bool centred);
UIElement* createLocalized(const char* key, const glm::vec2& area, const Info& style, const glm::vec2& pos,
                           bool centred);
UIElement* createLocalized(const char* key, const Params& params, const glm::vec2& area, const Info& style,
                           const glm::vec2& pos, bool centred);

UIElement* createWithUpdater(const char* name, Updater updater, const glm::vec2& area, const Info& style,
                             const glm::vec2& pos, bool centred);
UIElement* createWithUpdater(Updater updater, const glm::vec2& area, const Info& style, const glm::vec2& pos,
                             bool centred);

// A row of `name` in Tahoma-Bold and, in a tier's colour outlined in its
// dark colour, "(`tier`)", at the size and colour of `host`: what a
// coloured-name template shows in the text whose tag it replaces.
UIElement* createTieredName(const UIPText* host, const std::string& name, const std::string& tier,
                            uint32_t tierColor, uint32_t tierDarkColor);

// The font of a name; Num (reported) for one outside the table.
Font::Name toFontName(const char* name);
// The size index of a text prop's size (nominal + 1); Num (reported) when none.
Font::Size toFontSize(int propSize);
// The table's name of a font and nominal size of an index (both in range).
const char* getFontName(Font::Name font);
int getNominalSize(Font::Size size);

} // namespace ui_lib::text
