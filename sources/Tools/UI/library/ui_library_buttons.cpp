#include "sources/Tools/UI/library/ui_library_buttons.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstring>
#include <string>

namespace ui_lib::button {
namespace ui_library_buttons {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kNoButtonWidth = 330.0f;
constexpr float kIconMaxHeight = 40.0f;

struct Skin {
    const char* format;
    glm::vec2 bkgPos;
};

const Skin kSkins[int(Type::Num)] = {
    {"button_normal_%s", {0, 2}},     {"button_small_%s", {0, 2}},     {"button_short_%s", {0, 2}},
    {"button_long_%s", {0, 2}},       {"button_long_wide_%s", {0, 2}}, {"button_square_%s", {0, 2}},
    {"button_square_big_%s", {0, 0}}, {"button_circle_%s", {0, 2}},    {"button_switcher", {0, 0}},
    {"switcher_tumbler", {0, 0}},     {"button_256x126_%s", {0, 2}},   {"button_453x109_%s", {-1, 0}},
};

const uint32_t kColors[int(Color::Num)] = {0xFF18FF00u, 0xFF00CCFFu, 0xFFFFBA00u, 0xFFFF0000u,
                                           0xFFA2A2A2u, 0xFF48A586u, 0xFFA66043u, 0xFF6C7D86u};

struct TabImages {
    const char* pressed;
    const char* lookFormat;
    glm::vec2 lookOffset;
};

TabImages tabImages(TabSize size, TabSide side) {
    const int s = int(size);
    if (side == TabSide::Side0 || side == TabSide::Side1) {
        if (s == 0)
            return {"button_tab_hor_on", "button_tab_hor_%s", {-15, 0}};
        if (s <= 2)
            return {"button_tab_ver_on", "button_tab_ver_%s", {-15, 0}};
        if (s == 3)
            return {"shop_tab_on", "shop_tab_%s", {4, 0}};
        return {"shop_tab_long_on", "shop_tab_long_%s", {4, 0}};
    }
    if (s == 0)
        return {"button_tab_ver_on", "button_tab_ver_%s", {0, -10}};
    if (s == 1)
        return {"button_tab_hor_on", "button_tab_hor_%s", {0, -10}};
    return {"button_tab_hor_2_on", "button_tab_hor_2_%s", {0, -10}};
}

// A format with one "%s" filled in; a format without one stays as it is.
std::string fill(const char* format, const char* part) {
    std::string text = format;
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, part);
    return text;
}

std::function<void(Page*)>& closePopupHook() {
    static std::function<void(Page*)> hook;
    return hook;
}

float contentWidth(UIElement* button) {
    return button ? button->getSize().x - 10.0f : kNoButtonWidth;
}

ui_lib::text::Info contentStyle(Font::Size size, float shadowY) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = kWhite;
    style.shadow = true;
    style.shadowOffset = {0.0f, shadowY};
    return style;
}

// A new, empty "Content" in place of the button's old one.
UIElement* newContent(UIElement* button) {
    if (button)
        if (UIElement* old = button->getChild("Content"))
            old->destroy();
    ui_tools::AlignScope centred(4, 4);
    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, {0.0f, 0.0f});
    content->setZOrder(3);
    return content;
}

void tagFromLabel(UIElement* button, const char* key) {
    if (!button || !key || !button->findProp<UIPButton>())
        return;
    if (std::strcmp(key, "IDS_COMMON_BUTTON_CONFIRM") == 0)
        button->setTag(kConfirmTag);
    else if (std::strcmp(key, "IDS_COMMON_BUTTON_CANCEL") == 0 || std::strcmp(key, "IDS_COMMON_BUTTON_NO") == 0 ||
             std::strcmp(key, "IDS_COMMON_BUTTON_CLOSE") == 0)
        button->setTag(kCancelTag);
}

// A title bound to its key above the content's label.
void addTitle(UIElement* content, const char* titleKey, UIElement* button) {
    UIElement* title = ui_lib::text::createLocalized("Title", titleKey, {contentWidth(button), 200.0f},
                                                     contentStyle(Font::Size::S17, 2.0f), {0.0f, -13.0f}, true);
    content->addChild(title);
}

// A tab sticks out of its parent's side, 42 past its edge: the left, the
// right, the top or the bottom one, its icon or label in that part.
void placeTab(UIElement* tab, TabSide side, float along) {
    static const struct {
        unsigned h, v;
    } kAligns[int(TabSide::Num)] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    const auto& a = kAligns[int(side)];
    tab->setAlignHV(a.h, a.v);
    tab->setAnchorHV(a.h, a.v);
    const bool vertical = side == TabSide::Side0 || side == TabSide::Side1;
    tab->setPos(vertical ? glm::vec2(-42.0f, along) : glm::vec2(along, -42.0f), true);
}

UIElement* tabWithContent(TabSize size, TabSide side, UIElement* content, Callback callback, const char* look,
                          float along, float contentLift) {
    UIElement* tab = createTab(size, side, std::move(callback), nullptr, nullptr, look, kWhite, "Button", along);
    if (tab && content) {
        content->setPos(content->getPos() - glm::vec2(0.0f, contentLift), true);
        tab->addChild(content);
    }
    return tab;
}

} // namespace ui_library_buttons

using namespace ui_library_buttons;

// ---- Core builders

UIElement* createBase(const char* name, Type type, Color color) {
    if (int(type) < 0 || type >= Type::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Type" " enum value!!!", "value '%d'", int(type));
        return nullptr;
    }
    if (int(color) < 0 || color >= Color::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Color" " enum value!!!", "value '%d'", int(color));
        return nullptr;
    }
    const Skin& skin = kSkins[int(type)];
    const std::string face = fill(skin.format, "panel");
    const std::string backing = fill(skin.format, "bkg");
    UIElement* elem =
        ui_tools::createElem(name, 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    UIPButton* button = elem->getProp<UIPButton>();
    button->setUseMaterialSize(true);
    for (int state : {int(UIPButton::State::Normal), int(UIPButton::State::Pressed)})
        button->setStateInfo(state, face.c_str(), glm::vec2(0.0f), glm::vec2(1.0f), kColors[int(color)]);
    button->setHighlight(true);
    button->setTouchPadding(glm::vec2(10.0f));
    UIElement* bkg = ui_tools::createElem("_bkg", -1, elem, 4, 4);
    bkg->getProp<UIPImage>()->setMaterial(backing.c_str(), true);
    bkg->setPos(skin.bkgPos, true);
    return elem;
}

UIElement* create(const char* name, Type type, Color color, Callback callback, const glm::vec2& pos) {
    UIElement* elem = createBase(name, type, color);
    if (!elem)
        return nullptr;
    elem->setPos(pos, true);
    elem->getProp<UIPButton>()->setClickCallback(std::move(callback));
    return elem;
}

UIElement* create(const char* name, Type type, Color color, const char* label, Callback callback,
                  const glm::vec2& pos) {
    UIElement* elem = createWithText(name, type, color, label);
    if (!elem)
        return nullptr;
    elem->setPos(pos, true);
    elem->getProp<UIPButton>()->setClickCallback(std::move(callback));
    return elem;
}

UIElement* createWithText(const char* name, Type type, Color color, const char* label) {
    UIElement* elem = createBase(name, type, color);
    if (!elem)
        return nullptr;
    UIElement* content = setText(label, type == Type::Small ? Font::Size::S15 : Font::Size::S20, elem, 1);
    if (type == Type::Switcher)
        content->setPos({0.0f, -3.0f}, true);
    return elem;
}

UIElement* setContent(Updater updater, const char* text, Font::Size size, UIElement* button, int lines) {
    UIElement* content = newContent(button);
    UIElement* label = ui_lib::text::create("Text", nullptr, {contentWidth(button), -float(lines)},
                                            contentStyle(size, 1.0f), {0.0f, -1.0f}, true);
    if (label) {
        content->addChild(label);
        if (updater)
            label->getProp<UIPLocalizable>()->setCallback(std::move(updater));
        else if (text && localization::hasString(text))
            label->getProp<UIPLocalizable>()->setKey(text);
        else if (text)
            label->getProp<UIPText>()->setPlainText(text);
    }
    if (button) {
        button->addChild(content);
        tagFromLabel(button, text);
    }
    return content;
}

UIElement* setText(const char* text, Font::Size size, UIElement* button, int lines) {
    return setContent(nullptr, text, size, button, lines);
}

UIElement* setTextDefault(const char* text, UIElement* button) {
    return setText(text, Font::Size::S20, button, 2);
}

UIElement* setTextWithTitle(const char* titleKey, const char* text, UIElement* button) {
    UIElement* content = setTextDefault(text, button);
    addTitle(content, titleKey, button);
    if (UIElement* label = content->getChild("Text"))
        label->setPos({0.0f, 10.0f}, true);
    return content;
}

namespace ui_library_buttons {

// "Content" holding the row "Align": the icon, a gap and `last`.
UIElement* iconRow(const char* icon, UIElement* button, float iconScale, const char* gapName, UIElement* last) {
    UIElement* content = newContent(button);
    UIElement* row = ui_lib::empty::create("Align", {10.0f, 10.0f}, {0.0f, 0.0f});
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    content->addChild(row);
    UIElement* image = ui_lib::image::create("Icon", icon, {0.0f, 0.0f}, 1.0f);
    const glm::vec2 natural = image->getSize();
    if (iconScale > 0.0f)
        image->setSize(natural / (1.0f / iconScale));
    else if (natural.y > kIconMaxHeight)
        image->setSize(natural * (kIconMaxHeight / natural.y));
    row->addChild(image);
    row->addChild(ui_lib::empty::create(gapName, {3.0f, 3.0f}, {0.0f, 0.0f}));
    if (last)
        row->addChild(last);
    layout->doLayout();
    if (button)
        button->addChild(content);
    return content;
}

} // namespace ui_library_buttons

UIElement* setIconAndText(const char* icon, const char* key, UIElement* button, Font::Size size, float iconScale) {
    UIElement* text = ui_lib::text::createLocalized("Text", key, {contentWidth(button), 200.0f},
                                                    contentStyle(size, 1.0f), {0.0f, -13.0f}, true);
    return iconRow(icon, button, iconScale, "Empty", text);
}

UIElement* setIconAndValue(const char* icon, long long amount, UIElement* button, Font::Size size, float iconScale) {
    UIElement* value = ui_lib::text::create("Value", ui_tools::numberToString(amount, false).data(),
                                            {200.0f, -1.0f}, contentStyle(size, 1.0f), {0.0f, 0.0f}, true);
    if (value)
        value->getProp<UIPLayout>()->setMargins(0, 1, 0, 0);
    return iconRow(icon, button, iconScale, "Separate", value);
}

UIElement* setIconAndValue(const char* icon, long long amount, UIElement* button, float iconScale) {
    return setIconAndValue(icon, amount, button, Font::Size::S22, iconScale);
}

UIElement* setIconValueAndTitle(const char* icon, long long amount, const char* titleKey, UIElement* button,
                                float iconScale) {
    UIElement* content = setIconAndValue(icon, amount, button, Font::Size::S20, iconScale);
    addTitle(content, titleKey, button);
    if (UIElement* row = content->getChild("Align"))
        row->setPos({0.0f, 10.0f}, true);
    if (UIElement* iconElem = content->getChildByPath("Align.Icon"))
        iconElem->setSize(iconElem->getSize() * 0.5f);
    return content;
}

UIElement* createIcon(const char* name, Color color, const char* icon, Callback callback, const glm::vec2& pos,
                      bool big) {
    UIElement* elem = create(name, big ? Type::SquareBig : Type::Square, color, std::move(callback), pos);
    if (elem && icon) {
        UIElement* image = ui_lib::image::create("Icon", icon, {0.0f, -1.0f}, 1.0f);
        image->getProp<UIPImage>()->setNearestFilter(true);
        elem->addChild(image);
    }
    return elem;
}

UIElement* createCircle(const char* name, Color color, const char* image, Callback callback, const glm::vec2& pos,
                        float imageScale) {
    UIElement* elem = create(name, Type::Circle, color, std::move(callback), pos);
    if (elem)
        elem->addChild(ui_lib::image::create(image, {0.0f, 0.0f}, imageScale));
    return elem;
}

// ---- Tabs

UIElement* createTabBase(TabSize size, TabSide side, Callback callback, const char* name, float along) {
    const TabImages images = tabImages(size, side);
    UIElement* tab =
        ui_tools::createElem(name, -2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    UIPButton* button = tab->getProp<UIPButton>();
    button->setUseMaterialSize(true);
    for (int state : {int(UIPButton::State::Normal), int(UIPButton::State::Pressed)})
        button->setStateInfo(state, images.pressed, glm::vec2(0.0f), glm::vec2(1.0f), kWhite);
    button->setHighlight(true);
    button->setClickCallback(std::move(callback));
    placeTab(tab, side, along);
    return tab;
}

UIElement* createTabIconBase(TabSize size, TabSide side, Callback callback, const char* icon, const char* name,
                             float along) {
    UIElement* tab = createTabBase(size, side, std::move(callback), name, along);
    UIElement* image =
        ui_tools::createElem("_icon", 2, tab, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    image->getProp<UIPImage>()->setMaterial(icon, true);
    const float k = size == TabSize::Size1 ? 13.0f : 71.0f;
    const float x0 = size == TabSize::Size0 ? 2.0f : 0.0f;
    const glm::vec2 places[int(TabSide::Num)] = {{-k, 0.0f}, {k, 0.0f}, {x0, -k}, {x0, k}};
    image->setPos(places[int(side)], true);
    return tab;
}

UIElement* createTabTextBase(TabSize size, TabSide side, Callback callback, const char* key, const char* name,
                             float along, float endRoom) {
    UIElement* tab = createTabBase(size, side, std::move(callback), name, along);
    ui_lib::text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S25;
    style.color = paper::kTextColor;
    const float k = size == TabSize::Size1 ? 16.0f : 74.0f;
    const float width = tab->getSize().x;
    struct Place {
        unsigned align;
        glm::vec2 pos, area;
    };
    const Place places[int(TabSide::Num)] = {{3, {16.0f, 0.0f}, {35.0f, -1.0f}},
                                             {5, {10.0f, 0.0f}, {35.0f, -1.0f}},
                                             {4, {2.0f - endRoom / 2.0f, -k}, {width - endRoom, -1.0f}},
                                             {4, {2.0f - endRoom / 2.0f, k}, {width - 14.0f - endRoom, -1.0f}}};
    const Place& place = places[int(side)];
    if (UIElement* label = ui_lib::text::createLocalized("Text", key, place.area, style, place.pos, false)) {
        label->setAlignAndAnchor(place.align, place.align);
        tab->addChild(label);
    }
    return tab;
}

void setTabLook(UIElement* tab, TabSize size, TabSide side, const char* look, uint32_t color) {
    if (!tab || !look)
        return;
    const TabImages images = tabImages(size, side);
    const std::string off = fill(images.lookFormat, "off");
    const std::string on = fill(images.lookFormat, "on");
    UIPButton* button = tab->getProp<UIPButton>();
    button->setStateInfo(UIPButton::State::Normal, off.c_str(), glm::vec2(0.0f), glm::vec2(1.0f), color);
    for (int state : {int(UIPButton::State::Pressed), int(UIPButton::State::Selected),
                      int(UIPButton::State::Disabled)})
        button->setStateInfo(state, on.c_str(), images.lookOffset, glm::vec2(1.0f), color);
    button->setTouchFlag(true);
    button->setGroup(look);
}

UIElement* createTab(TabSize size, TabSide side, Callback callback, const char* icon, const char* label,
                     const char* look, uint32_t color, const char* name, float along) {
    if (int(size) < 0 || size >= TabSize::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "TabSize" " enum value!!!", "value '%d'", int(size));
        return nullptr;
    }
    if (int(side) < 0 || side >= TabSide::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "TabSide" " enum value!!!", "value '%d'", int(side));
        return nullptr;
    }
    const char* elemName = name && *name ? name : "Button";
    UIElement* tab = icon    ? createTabIconBase(size, side, std::move(callback), icon, elemName, along)
                     : label ? createTabTextBase(size, side, std::move(callback), label, elemName, along)
                             : createTabBase(size, side, std::move(callback), elemName, along);
    if (look)
        setTabLook(tab, size, side, look, color);
    return tab;
}

// ---- Close cross, info buttons and links

UIElement* close(bool minimize) {
    const char* icon = minimize ? "button_icon_minimize" : "button_icon_close";
    UIElement* cross = createTabIconBase(
        TabSize::Size0, TabSide::Side1,
        [] {
            tolmar_fmod::playEvent("Global_Exit");
            // The top page is a base page when no popup is open; only popups close.
            if (page_manager::getPopupsCount() > 0 && closePopupHook())
                closePopupHook()(page_manager::getTopPage());
        },
        icon, "Close", 6.0f);
    cross->setAlignAndAnchor(2, 2);
    cross->getProp<UIPButton>()->setSilent(true);
    return cross;
}

void setClosePopupHook(std::function<void(Page* popup)> hook) {
    closePopupHook() = std::move(hook);
}

UIElement* createInfo(const char* image, Callback callback, const glm::vec2& pos, uint32_t color, float alpha) {
    Material* mat = image ? Material::get(image) : nullptr;
    if (!TOLMAR_SOFT_ASSERT(mat))
        return nullptr;
    UIElement* elem =
        ui_tools::createElem("Info", 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    UIPButton* button = elem->getProp<UIPButton>();
    button->setUseMaterialSize(true);
    for (int state : {int(UIPButton::State::Normal), int(UIPButton::State::Pressed)})
        button->setStateMaterial(state, mat, glm::vec2(0.0f), glm::vec2(1.0f), color);
    button->setHighlight(true);
    button->setClickCallback(std::move(callback));
    button->setTouchPadding(glm::vec2(10.0f));
    elem->setAlpha(alpha, false);
    elem->setPos(pos, true);
    return elem;
}

UIElement* info(Callback callback, const glm::vec2& pos) {
    return createInfo("button_info", std::move(callback), pos, kWhite, 0.5f);
}
UIElement* info2(Callback callback, const glm::vec2& pos) {
    return createInfo("button_info_2", std::move(callback), pos, kWhite, 0.5f);
}
UIElement* info3(Callback callback, const glm::vec2& pos) {
    return createInfo("button_info_3", std::move(callback), pos, kWhite, 0.5f);
}
UIElement* info4(Callback callback, const glm::vec2& pos) {
    return createInfo("button_info_4", std::move(callback), pos, kWhite, 1.0f);
}
UIElement* look(Callback callback, const glm::vec2& pos) {
    return createInfo("button_look", std::move(callback), pos, kWhite, 0.5f);
}

const ui_lib::text::Info& getLabelInfo() {
    static const ui_lib::text::Info preset = [] {
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaBold;
        style.size = Font::Size::S12;
        style.color = 0xFF006789u;
        style.shadowOffset = {0.0f, 2.0f};
        return style;
    }();
    return preset;
}

UIElement* createTextLink(const char* key, const Params& params, const glm::vec2& area, const glm::vec2& pos,
                          Callback callback, const ui_lib::text::Info* style) {
    UIElement* elem =
        ui_lib::text::createLocalized("Text", key, params, area, style ? *style : getLabelInfo(), pos, false);
    if (!elem)
        return nullptr;
    UIPButton* button = elem->getProp<UIPButton>();
    button->setTouchPadding(glm::vec2(20.0f, 15.0f));
    button->setClickCallback(std::move(callback));
    return elem;
}

// ---- Wrappers

UIElement* create(const char* name, const char* label, Callback callback, const glm::vec2& pos) {
    return create(name, Type::Normal, Color::Color0, label, std::move(callback), pos);
}
UIElement* create(const char* label, Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Normal, Color::Color0, label, std::move(callback), pos);
}
UIElement* create(Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Normal, Color::Color0, std::move(callback), pos);
}

#define VANTOR_BUTTON_WRAPPERS(fn, type, color)                                                              \
    UIElement* fn(const char* label, Callback callback, const glm::vec2& pos) {                              \
        return create("Button", type, color, label, std::move(callback), pos);                               \
    }                                                                                                        \
    UIElement* fn(Callback callback, const glm::vec2& pos) {                                                 \
        return create("Button", type, color, std::move(callback), pos);                                      \
    }
VANTOR_BUTTON_WRAPPERS(createColor1, Type::Normal, Color::Color1)
VANTOR_BUTTON_WRAPPERS(createColor2, Type::Normal, Color::Color2)
VANTOR_BUTTON_WRAPPERS(createColor3, Type::Normal, Color::Color3)
VANTOR_BUTTON_WRAPPERS(createColor4, Type::Normal, Color::Color4)
VANTOR_BUTTON_WRAPPERS(createColor6, Type::Normal, Color::Color6)
VANTOR_BUTTON_WRAPPERS(createSmall, Type::Small, Color::Color0)
VANTOR_BUTTON_WRAPPERS(createSmallColor1, Type::Small, Color::Color1)
VANTOR_BUTTON_WRAPPERS(createSmallColor2, Type::Small, Color::Color2)
#undef VANTOR_BUTTON_WRAPPERS

UIElement* createSmallColor3(const char* label, Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Small, Color::Color3, label, std::move(callback), pos);
}
UIElement* createSmallColor4(const char* label, Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Small, Color::Color4, label, std::move(callback), pos);
}
UIElement* createShortColor2(Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Short, Color::Color2, std::move(callback), pos);
}
UIElement* createShortColor3(Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Short, Color::Color3, std::move(callback), pos);
}
UIElement* createLongColor1(Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Long, Color::Color1, std::move(callback), pos);
}
UIElement* createLong(Callback callback, const glm::vec2& pos) {
    return create("Button", Type::Long, Color::Color0, std::move(callback), pos);
}
UIElement* createIconColor5(const char* icon, Callback callback, const glm::vec2& pos) {
    return createIcon("Button", Color::Color5, icon, std::move(callback), pos, false);
}
UIElement* createIconColor4(const char* icon, Callback callback, const glm::vec2& pos) {
    return createIcon("Button", Color::Color4, icon, std::move(callback), pos, false);
}
UIElement* createIconColor1(const char* icon, Callback callback, const glm::vec2& pos) {
    return createIcon("Button", Color::Color1, icon, std::move(callback), pos, false);
}
UIElement* createIconColor7(const char* icon, Callback callback, const glm::vec2& pos) {
    return createIcon("Button", Color::Color7, icon, std::move(callback), pos, false);
}
UIElement* createIconColor3(const char* icon, Callback callback, const glm::vec2& pos) {
    return createIcon("Button", Color::Color3, icon, std::move(callback), pos, false);
}
UIElement* createIconBigColor1(const char* icon, Callback callback, const glm::vec2& pos) {
    return createIcon("Button", Color::Color1, icon, std::move(callback), pos, true);
}
UIElement* createCircleColor0(const char* image, Callback callback, const glm::vec2& pos) {
    return createCircle("Button", Color::Color0, image, std::move(callback), pos, 1.0f);
}

UIElement* createTabWithIconNamed(const char* icon, Callback callback, const char* look, uint32_t color,
                                  const char* name, float along) {
    return createTab(TabSize::Size0, TabSide::Side0, std::move(callback), icon, nullptr, look, color, name, along);
}
UIElement* createTabWithText(const char* label, Callback callback, const char* look, float along) {
    return createTab(TabSize::Size0, TabSide::Side1, std::move(callback), nullptr, label, look, kWhite, "Button",
                     along);
}
UIElement* createTabWithIcon(const char* icon, Callback callback, const char* look, float along) {
    return createTab(TabSize::Size0, TabSide::Side1, std::move(callback), icon, nullptr, look, kWhite, "Button",
                     along);
}
UIElement* createTabSide2WithText(const char* label, Callback callback, const char* look, float along) {
    return createTab(TabSize::Size0, TabSide::Side2, std::move(callback), nullptr, label, look, kWhite, "Button",
                     along);
}
UIElement* createTabSide2WithIcon(const char* icon, Callback callback, const char* look, float along) {
    return createTab(TabSize::Size0, TabSide::Side2, std::move(callback), icon, nullptr, look, kWhite, "Button",
                     along);
}
UIElement* createTabSize1WithText(const char* label, Callback callback, const char* look, float along,
                                  float endRoom) {
    UIElement* tab =
        createTabTextBase(TabSize::Size1, TabSide::Side3, std::move(callback), label, "Button", along, endRoom);
    setTabLook(tab, TabSize::Size1, TabSide::Side3, look, kWhite);
    return tab;
}
UIElement* createTabSize3(UIElement* content, Callback callback, const char* look, float along) {
    return tabWithContent(TabSize::Size3, TabSide::Side0, content, std::move(callback), look, along, 0.0f);
}
UIElement* createTabSize4(UIElement* content, Callback callback, const char* look, float along) {
    return tabWithContent(TabSize::Size4, TabSide::Side0, content, std::move(callback), look, along, 0.0f);
}
UIElement* createTabInParent(UIElement* content, Callback callback, const char* look, float along) {
    return tabWithContent(TabSize::Size0, TabSide::Side0, content, std::move(callback), look, along, 0.0f);
}
UIElement* createTabSize2Side2(UIElement* content, Callback callback, const char* look, float along) {
    return tabWithContent(TabSize::Size2, TabSide::Side2, content, std::move(callback), look, along, 16.0f);
}

} // namespace ui_lib::button
