// Text builders: text elements whose look comes from one style record and two
// font tables, plain, bound to a localization key or filled by an updater.
// Main thread only; a new element has no parent, the caller attaches it.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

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
// Indexes into the nominal point sizes.
enum class Size : uint32_t {
    S40 = 0, S45, S10, S12, S14, S15, S17, S20, S22, S25, S30, S35, S46, S50, S55, S80,
    Num = 16,
};
} // namespace Font

namespace ui_lib::text {

struct Info {
    Font::Name font = Font::Name::TahomaRegular;
    Font::Size size = Font::Size::S40;
    // 0: the size table's value.
    uint32_t pointSize = 0;
    uint32_t color = 0xFFFFFFFF;
    int lineAlignment = 0;
    int lineLayout = 0;
    bool shadow = false;
    glm::vec2 shadowOffset{0.0f, 0.0f};
    bool underline = false;
    bool outline = false;
    int outlineThickness = 1;
    uint32_t outlineColor = 0xFF000000;
};

// Null (reported) for a style whose font or size index is out of range.
UIElement* create(const char* name, const char* text, const glm::vec2& area, const Info& info,
                  const glm::vec2& pos, bool centred);
using Params = std::vector<UIPLocalizable::FormatParam>;
using Updater = std::function<void(UIElement*)>;

UIElement* createLocalized(const char* key, const Params& params, const glm::vec2& area, const Info& info,
                           const glm::vec2& pos, bool centred);
UIElement* createWithUpdater(Updater updater, const glm::vec2& area, const Info& info, const glm::vec2& pos,
                             bool centred);

} // namespace ui_lib::text
