#include "sources/Tools/UI/library/ui_library_progress_bar.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace ui_lib::progress_bar {
namespace ui_library_progress_bar {
namespace {

struct BarLook {
    const char* base;
    // 0 keeps the caller's height.
    float height;
    // Sliced backing, or null for the plain white one.
    const char* backing;
    glm::vec2 backingGrowth;
};

constexpr BarLook kLooks[] = {
    {"bar", 23.0f, "bar_bkg_%s", {6.0f, 7.0f}},
    {"bar_2", 10.0f, "bar_2_bkg_%s", {2.0f, 3.0f}},
    {"bar_146x8_white", 0.0f, nullptr, {0.0f, 0.0f}},
    {"bar_3", 0.0f, "bar_3_bkg_%s", {2.0f, 3.0f}},
};

constexpr uint32_t kColors[] = {0xFFFF4343u, 0xFF43FF55u, 0xFF0098E6u, 0xFFFFBA00u, 0xFFB01FFFu};
constexpr glm::vec2 kContentGrowth{0.0f, 10.0f};
constexpr glm::vec2 kBarlessContent{100.0f, 30.0f};

ui_lib::text::Info labelStyle() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size(6);
    style.color = 0xFFFFFFFFu;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

} // namespace
} // namespace ui_library_progress_bar

using namespace ui_library_progress_bar;

UIElement* create(const char* name, Type type, Color color, const glm::vec2& size, const glm::vec2& pos,
                  bool withBackground, bool reversed) {
    if (int(color) < 0 || color >= Color::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Color"
                                " enum value!!!",
                               "value '%d'", int(color));
        return nullptr;
    }
    if (int(type) < 0 || type >= Type::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Type"
                                " enum value!!!",
                               "value '%d'", int(type));
        return nullptr;
    }
    const BarLook& look = kLooks[int(type)];
    glm::vec2 barSize = size;
    if (look.height > 0.0f)
        barSize.y = look.height;
    const std::string base = look.base;
    std::string start = base + "_left";
    std::string middle = base + "_center";
    std::string end = base + "_right";
    if (type == Type::White) {
        start = base;
        middle.clear();
        end.clear();
    } else if (reversed) {
        std::swap(start, end);
    }

    UIElement* bar =
        ui_tools::createElem(name, 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    const auto named = [](const std::string& image) { return image.empty() ? nullptr : image.c_str(); };
    bar->getProp<UIPBar>()->setup(named(start), named(middle), named(end),
                                  reversed ? UIPBar::RightToLeft : UIPBar::LeftToRight, false, 0.0f);
    bar->getProp<UIPBar>()->setColor(kColors[int(color)]);
    bar->setSize(barSize);
    bar->setPos(pos, true);
    if (!withBackground)
        return bar;
    UIElement* backing = nullptr;
    if (look.backing) {
        backing = ui_lib::scaled_bg::create("_bkg", look.backing, barSize + look.backingGrowth, {0.0f, 1.0f});
    } else {
        backing = ui_tools::createElem("_bkg", -1, nullptr, 4, 4);
        backing->getProp<UIPImage>()->setMaterial("_white_4x4_");
        backing->getProp<UIPImage>()->setColor(0);
        backing->setSize(barSize);
        backing->setAlpha(0.5f, false);
    }
    backing->setZOrder(-1);
    backing->setAlignAndAnchor(4, 4);
    bar->addChild(backing);
    return bar;
}

UIElement* createColor2(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBackground) {
    return create(name, Type::Normal, Color::Color2, size, pos, withBackground, false);
}

UIElement* setContent(UIElement* extra, const char* text, UIElement* bar, float fraction) {
    if (bar)
        if (UIElement* old = bar->getChild("_content"))
            old->destroy();
    const glm::vec2 area = bar ? bar->getSize() + kContentGrowth : kBarlessContent;
    UIElement* content = ui_lib::empty::create("_content", glm::vec2(10.0f), glm::vec2(0.0f));
    content->setSize(area);
    if (bar)
        bar->addChild(content);
    if (extra) {
        extra->setAlign(3);
        content->addChild(extra);
        content->setPos({-3.0f, 0.0f}, true);
    }
    if (UIElement* label =
            ui_lib::text::create("Text", text ? text : "", area, labelStyle(), {0.0f, 0.0f}, true))
        content->addChild(label);
    if (bar && bar->hasProp<UIPBar>())
        bar->getProp<UIPBar>()->setValue(fraction * 100.0f);
    return content;
}

UIElement* setLabel(const char* imageName, const char* text, UIElement* bar, float fraction) {
    UIElement* image = imageName ? ui_lib::image::create(imageName, {0.0f, 0.0f}) : nullptr;
    const char* shown = text && localization::hasString(text) ? localization::getString(text, text) : text;
    return setContent(image, shown, bar, fraction);
}

} // namespace ui_lib::progress_bar
