#include "sources/Tools/UI/library/ui_library_progress_bar.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace ui_lib::progress_bar {
namespace {

struct TypeInfo {
    const char* base;
    // 0: the caller's height.
    float height;
    // Null: an image of "_white_4x4_" at the bar's size.
    const char* backing;
    glm::vec2 backingGrowth;
};

constexpr TypeInfo kTypes[int(Type::Num)] = {
    {"bar", 23.0f, "bar_bkg_%s", {6.0f, 7.0f}},
    {"bar_2", 10.0f, "bar_2_bkg_%s", {2.0f, 3.0f}},
    {"bar_146x8_white", 0.0f, nullptr, {0.0f, 0.0f}},
    {"bar_3", 0.0f, "bar_3_bkg_%s", {2.0f, 3.0f}},
};

constexpr uint32_t kColors[int(Color::Num)] = {0xFFFF4343u, 0xFF43FF55u, 0xFF0098E6u, 0xFFFFBA00u, 0xFFB01FFFu};

const glm::vec2 kBackingPos{0.0f, 1.0f};
const glm::vec2 kLoneContentSize{100.0f, 30.0f};
constexpr float kContentGrowth = 10.0f;
constexpr float kIconShift = -3.0f;

text::Info labelStyle() {
    text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.color = 0xFFFFFFFFu;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

std::string percentText(float percent) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", int(percent));
    return text;
}

float valueFraction(uint64_t value, uint64_t maximum) {
    return maximum == 0 ? 0.0f : std::min(float(value) / float(maximum), 1.0f);
}

UIPText* labelOf(UIElement* bar) {
    UIElement* content = bar->getChild("_content");
    UIElement* text = content ? content->getChild("Text") : nullptr;
    return text ? text->findProp<UIPText>() : nullptr;
}

void fill(UIElement* bar, float percent) {
    if (UIPBar* prop = bar->findProp<UIPBar>())
        prop->setValue(percent);
}

} // namespace

UIElement* create(const char* name, Type type, Color color, const glm::vec2& size, const glm::vec2& pos,
                  bool withBacking, bool reversed) {
    if (int(color) < 0 || color >= Color::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Color" " enum value!!!", "value '%d'", int(color));
        return nullptr;
    }
    if (int(type) < 0 || type >= Type::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Type" " enum value!!!", "value '%d'", int(type));
        return nullptr;
    }
    const TypeInfo& info = kTypes[int(type)];
    glm::vec2 barSize = size;
    if (info.height > 0.0f)
        barSize.y = info.height;

    UIElement* bar =
        ui_tools::createElem(name, 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    const uint32_t direction = reversed ? UIPBar::RightToLeft : UIPBar::LeftToRight;
    if (type == Type::Type2) {
        // One image stretched over the bar: the middle piece.
        bar->getProp<UIPBar>()->setup(nullptr, info.base, nullptr, direction, false, 0.0f);
    } else {
        const std::string base = info.base;
        const std::string left = base + "_left", center = base + "_center", right = base + "_right";
        // The start piece sits at the edge the fill grows from.
        const std::string& start = reversed ? right : left;
        const std::string& end = reversed ? left : right;
        bar->getProp<UIPBar>()->setup(start.c_str(), center.c_str(), end.c_str(), direction, false, 0.0f);
    }
    bar->getProp<UIPBar>()->setColor(kColors[int(color)]);
    bar->setSize(barSize);
    bar->setPos(pos, true);

    if (withBacking) {
        UIElement* backing = nullptr;
        if (info.backing) {
            backing = scaled_bg::create("_bkg", info.backing, barSize + info.backingGrowth, kBackingPos);
        } else {
            backing = image::create("_bkg", "_white_4x4_", glm::vec2(0.0f));
            backing->setSize(barSize);
            backing->getProp<UIPImage>()->setColor(0u);
            backing->setAlpha(0.5f, false);
        }
        backing->setZOrder(-1);
        backing->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::Center);
        bar->addChild(backing);
    }
    return bar;
}

UIElement* create(Color color, Type type, const glm::vec2& size, const glm::vec2& pos, bool withBacking,
                  bool reversed) {
    return create("Bar", type, color, size, pos, withBacking, reversed);
}

UIElement* createColor0(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed) {
    return create(Color::Color0, Type::Type0, size, pos, withBacking, reversed);
}

UIElement* createColor1(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBacking,
                        bool reversed) {
    return create(name, Type::Type0, Color::Color1, size, pos, withBacking, reversed);
}

UIElement* createColor1(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed) {
    return create(Color::Color1, Type::Type0, size, pos, withBacking, reversed);
}

UIElement* createColor2(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBacking) {
    return create(name, Type::Type0, Color::Color2, size, pos, withBacking, false);
}

UIElement* createColor2(const glm::vec2& size, const glm::vec2& pos, bool withBacking) {
    return create(Color::Color2, Type::Type0, size, pos, withBacking, false);
}

UIElement* createColor3(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBacking,
                        bool reversed) {
    return create(name, Type::Type0, Color::Color3, size, pos, withBacking, reversed);
}

UIElement* createColor3(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed) {
    return create(Color::Color3, Type::Type0, size, pos, withBacking, reversed);
}

UIElement* createColor4(const glm::vec2& size, const glm::vec2& pos, bool withBacking) {
    return create(Color::Color4, Type::Type0, size, pos, withBacking, false);
}

UIElement* createThinColor1(const glm::vec2& size, const glm::vec2& pos, bool withBacking) {
    return create(Color::Color1, Type::Type1, size, pos, withBacking, false);
}

UIElement* createThinColor0(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed) {
    return create(Color::Color0, Type::Type1, size, pos, withBacking, reversed);
}

UIElement* createThinColor2(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed) {
    return create(Color::Color2, Type::Type1, size, pos, withBacking, reversed);
}

std::string getValueText(uint64_t value, uint64_t maximum) {
    char text[64];
    std::snprintf(text, sizeof(text), "%" PRIu64 "<clr:#C6C6C6>/%" PRIu64 "</clr>", value, maximum);
    return text;
}

UIElement* setContent(UIElement* extra, const char* text, UIElement* bar, float fraction) {
    if (bar)
        UIElement::destroyElement(bar->getChild("_content"));
    UIElement* content = empty::create("_content", glm::vec2(10.0f), glm::vec2(0.0f));
    if (bar) {
        bar->addChild(content);
        content->setSize(bar->getSize() + glm::vec2(0.0f, kContentGrowth));
    } else {
        content->setSize(kLoneContentSize);
    }
    if (extra) {
        extra->setAlign(UIElement::Align::CenterLeft);
        content->addChild(extra);
        content->setPos({kIconShift, 0.0f}, true);
    }
    content->addChild(text::create("Text", text, content->getSize(), labelStyle(), glm::vec2(0.0f), true));
    if (bar)
        fill(bar, fraction * 100.0f);
    return content;
}

UIElement* initValue(uint64_t value, uint64_t maximum, UIElement* bar) {
    return setValue(nullptr, value, maximum, bar);
}

UIElement* setValue(UIElement* extra, uint64_t value, uint64_t maximum, UIElement* bar) {
    return setContent(extra, getValueText(value, maximum).c_str(), bar, valueFraction(value, maximum));
}

UIElement* setValueWithIcon(const char* image, uint64_t value, uint64_t maximum, UIElement* bar) {
    return setValue(image ? image::create(image, glm::vec2(0.0f)) : nullptr, value, maximum, bar);
}

UIElement* setLabel(const char* image, const char* text, UIElement* bar, float fraction) {
    UIElement* icon = image ? image::create(image, glm::vec2(0.0f)) : nullptr;
    return setContent(icon, text ? ui_tools::localize(text) : "", bar, fraction);
}

UIElement* setPercent(UIElement* bar, float fraction) {
    const float percent = std::min(std::max(fraction * 100.0f, 0.0f), 100.0f);
    return setContent(nullptr, percentText(percent).c_str(), bar, fraction);
}

UIElement* setValue(uint64_t value, uint64_t maximum, UIElement* bar) {
    UIElement* parent = bar;
    if (!TOLMAR_SOFT_ASSERT(parent))
        return nullptr;
    fill(bar, valueFraction(value, maximum) * 100.0f);
    if (UIPText* label = labelOf(bar))
        label->setText(getValueText(value, maximum).c_str());
    return bar->getChild("_content");
}

UIElement* setFillWithLabel(const char* text, UIElement* bar, float fraction) {
    UIElement* parent = bar;
    if (!TOLMAR_SOFT_ASSERT(parent))
        return nullptr;
    const float percent = fraction < 1.0f ? fraction * 100.0f : 100.0f;
    fill(bar, percent);
    if (UIPText* label = labelOf(bar))
        label->setText(text ? text : percentText(percent).c_str());
    return bar->getChild("_content");
}

UIElement* setFill(UIElement* bar, float fraction) {
    return setFillWithLabel(nullptr, bar, fraction);
}

} // namespace ui_lib::progress_bar
