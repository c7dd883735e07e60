#include "sources/Tools/UI/library/ui_library_texts.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/ui_tools.h"

namespace ui_lib::text {
namespace {

constexpr const char* kFontNames[size_t(Font::Name::Num)] = {"Tahoma-Regular", "Tahoma-Bold",     "Pobeda-Regular",
                                                   "Pobeda-Bold",    "Courier-New",     "Courier-New-Bold",
                                                   "B52",            "JMH-Typewriter"};
constexpr int kFontSizes[size_t(Font::Size::Num)] = {40, 45, 10, 12, 14, 15, 17, 20, 22, 25, 30, 35, 46, 50, 55, 80};

} // namespace

UIElement* create(const char* name, const char* text, const glm::vec2& area, const Info& info,
                  const glm::vec2& pos, bool centred) {
    if (info.size >= Font::Size::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Size" " enum value!!!", "value '%d'", int(info.size));
        return nullptr;
    }
    if (info.font >= Font::Name::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Name" " enum value!!!", "value '%d'", int(info.font));
        return nullptr;
    }
    UIElement* elem = ui_tools::createElem(name, 2, nullptr, centred ? 4 : ui_tools::getDefaultAlign(),
                                           centred ? 4 : ui_tools::getDefaultAnchor());
    elem->setPos(pos, true);
    if (info.shadow)
        elem->getProp<UIPText>()->setShadow(info.shadowOffset);
    if (info.outline)
        elem->getProp<UIPText>()->setOutline(unsigned(info.outlineThickness), info.outlineColor);
    if (info.underline)
        elem->getProp<UIPText>()->setUnderline();
    const int size = info.pointSize != 0 ? int(info.pointSize) : kFontSizes[size_t(info.size)];
    ui_tools::createText(elem, text, size, area, info.color, info.lineAlignment, kFontNames[size_t(info.font)],
                         info.lineLayout);
    return elem;
}

UIElement* createLocalized(const char* key, const Params& params, const glm::vec2& area, const Info& info,
                           const glm::vec2& pos, bool centred) {
    UIElement* elem = create("Text", nullptr, area, info, pos, centred);
    if (!elem)
        return nullptr;
    if (params.empty())
        elem->getProp<UIPLocalizable>()->setKey(key);
    else
        elem->getProp<UIPLocalizable>()->setKeyAndParams(key, params);
    return elem;
}

UIElement* createWithUpdater(Updater updater, const glm::vec2& area, const Info& info, const glm::vec2& pos,
                             bool centred) {
    UIElement* elem = create("Text", nullptr, area, info, pos, centred);
    if (elem)
        elem->getProp<UIPLocalizable>()->setCallback(std::move(updater));
    return elem;
}

} // namespace ui_lib::text
