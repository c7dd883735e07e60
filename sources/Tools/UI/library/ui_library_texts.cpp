#include "sources/Tools/UI/library/ui_library_texts.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstring>

namespace ui_lib::text {
namespace ui_library_texts {

const char* const kFontNames[unsigned(Font::Name::Num)] = {
    "Tahoma-Regular", "Tahoma-Bold", "Pobeda-Regular", "Pobeda-Bold",
    "Courier-New",    "Courier-New-Bold", "B52",       "JMH-Typewriter",
};

const int kNominalSizes[unsigned(Font::Size::Num)] = {40, 45, 10, 12, 14, 15, 17, 20,
                                                      22, 25, 30, 35, 46, 50, 55, 80};

// A text element without its text; null for a style outside the tables.
UIElement* createEmpty(const char* name, const glm::vec2& area, const Info& style, const glm::vec2& pos,
                       bool centred) {
    return create(name, nullptr, area, style, pos, centred);
}

} // namespace ui_library_texts

using namespace ui_library_texts;

Info style(Font::Name font, Font::Size size, uint32_t color) {
    Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    return info;
}

Info doneStyle(Font::Size size) {
    Info info = style(Font::Name::TahomaBold, size, 0xFF00D337u);
    info.outline = true;
    info.outlineColor = 0xFF0A4A1Cu;
    return info;
}

UIElement* create(const char* name, const char* text, const glm::vec2& area, const Info& style,
                  const glm::vec2& pos, bool centred) {
    if (style.size >= Font::Size::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Size" " enum value!!!", "value '%d'", int(style.size));
        return nullptr;
    }
    if (style.font >= Font::Name::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Name" " enum value!!!", "value '%d'", int(style.font));
        return nullptr;
    }
    const unsigned align = centred ? 4u : ui_tools::getDefaultAlign();
    const unsigned anchor = centred ? 4u : ui_tools::getDefaultAnchor();
    UIElement* elem = ui_tools::createElem(name ? name : "Text", 2, nullptr, align, anchor);
    elem->setPos(pos, true);
    UIPText* prop = elem->getProp<UIPText>();
    if (style.shadow)
        prop->setShadow(style.shadowOffset);
    if (style.outline)
        prop->setOutline(unsigned(style.outlineThickness), style.outlineColor);
    if (style.underline)
        prop->setUnderline();
    const int size = style.pointSize != 0 ? int(style.pointSize) : getNominalSize(style.size);
    ui_tools::createText(elem, text ? text : "", size, area, style.color, style.lineAlignment,
                         getFontName(style.font), style.lineLayout);
    return elem;
}

UIElement* create(const char* text, const glm::vec2& area, const Info& style, const glm::vec2& pos, bool centred) {
    return create("Text", text, area, style, pos, centred);
}

UIElement* createLocalized(const char* name, const char* key, const glm::vec2& area, const Info& style,
                           const glm::vec2& pos, bool centred) {
    return createLocalized(name, key, Params(), area, style, pos, centred);
}

UIElement* createLocalized(const char* name, const char* key, const Params& params, const glm::vec2& area,
                           const Info& style, const glm::vec2& pos, bool centred) {
    UIElement* elem = createEmpty(name, area, style, pos, centred);
    if (!elem)
        return nullptr;
    UIPLocalizable* localizable = elem->getProp<UIPLocalizable>();
    if (params.empty())
        localizable->setKey(key);
    else
        localizable->setKeyAndParams(key, params);
    return elem;
}

UIElement* createLocalized(const char* key, const glm::vec2& area, const Info& style, const glm::vec2& pos,
                           bool centred) {
    return createLocalized("Text", key, Params(), area, style, pos, centred);
}

UIElement* createLocalized(const char* key, const Params& params, const glm::vec2& area, const Info& style,
                           const glm::vec2& pos, bool centred) {
    return createLocalized("Text", key, params, area, style, pos, centred);
}

UIElement* createWithUpdater(const char* name, Updater updater, const glm::vec2& area, const Info& style,
                             const glm::vec2& pos, bool centred) {
    UIElement* elem = createEmpty(name, area, style, pos, centred);
    if (elem)
        elem->getProp<UIPLocalizable>()->setCallback(std::move(updater));
    return elem;
}

UIElement* createWithUpdater(Updater updater, const glm::vec2& area, const Info& style, const glm::vec2& pos,
                             bool centred) {
    return createWithUpdater("Text", std::move(updater), area, style, pos, centred);
}

Font::Name toFontName(const char* name) {
    const char* text = name ? name : "null";
    for (unsigned i = 0; i < unsigned(Font::Name::Num); ++i)
        if (std::strcmp(text, kFontNames[i]) == 0)
            return Font::Name(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Name" " name!", "value '%s'", text);
    return Font::Name::Num;
}

Font::Size toFontSize(int propSize) {
    for (unsigned i = 0; i < unsigned(Font::Size::Num); ++i)
        if (kNominalSizes[i] + 1 == propSize)
            return Font::Size(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Size" " value!", "value '%d'", propSize - 1);
    return Font::Size::Num;
}

UIElement* createTieredName(const UIPText* host, const std::string& name, const std::string& tier,
                            uint32_t tierColor, uint32_t tierDarkColor) {
    Info style;
    style.font = Font::Name::TahomaBold;
    style.size = toFontSize(host->getFontSize());
    style.color = host->getColor();
    UIElement* row = empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f));
    row->setZOrder(0);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(UIPLayout::Row);
    row->addChild(create("Text", name.c_str(), glm::vec2(400.0f, -1.0f), style, glm::vec2(0.0f), true));
    row->addChild(empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
    style.color = tierColor;
    style.outline = true;
    style.outlineThickness = 1;
    style.outlineColor = tierDarkColor;
    const std::string bracketed = "(" + tier + ")";
    row->addChild(create("Text", bracketed.c_str(), glm::vec2(200.0f, -1.0f), style, glm::vec2(0.0f), true));
    return row;
}

const char* getFontName(Font::Name font) {
    return font < Font::Name::Num ? kFontNames[unsigned(font)] : "";
}

int getNominalSize(Font::Size size) {
    return size < Font::Size::Num ? kNominalSizes[unsigned(size)] : 0;
}

} // namespace ui_lib::text
