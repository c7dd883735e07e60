#include "sources/Features/WarBase/UI/hud_buttons.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>
#include <string>

namespace war_base::ui {
namespace {

constexpr int kHudButtonsConfig = 52;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

const char* sizeWord(HudButtonSize size) {
    switch (size) {
    case HudButtonSize::Small:
        return "small";
    case HudButtonSize::Middle:
        return "middle";
    default:
        return "large";
    }
}

// The panel and background images of a size from a pattern with one "%s".
std::string imageName(const char* pattern, HudButtonSize size, const char* wideImage) {
    if (size == HudButtonSize::Wide)
        return wideImage;
    char name[64];
    std::snprintf(name, sizeof(name), pattern, sizeWord(size));
    return name;
}

UIElement* image(const char* name, const char* material, const glm::vec2& pos, int zOrder,
                 UIElement* parent) {
    UIElement* elem = ui_lib::image::create(name, material, pos);
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

UIElement* empty(const char* name, const glm::vec2& pos, int zOrder, UIElement* parent) {
    UIElement* elem =
        ui_tools::createElem(name, zOrder, parent, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    elem->setSize(glm::vec2(10.0f));
    elem->setPos(pos, true);
    return elem;
}

void tint(UIElement* elem, uint32_t color) {
    elem->getProp<UIPImage>()->setColor(color);
}

void enlarge(UIElement* elem, float factor) {
    elem->setSize(elem->getSize() * factor);
}

ui_lib::text::Info boldWhite(Font::Size size) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = kWhite;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 1.0f);
    return style;
}

UIElement* text(UIElement* parent, const glm::vec2& area, const ui_lib::text::Info& style,
                const glm::vec2& pos, int zOrder) {
    UIElement* elem = ui_lib::text::create("Text", "", area, style, pos, false);
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

// The panel button both round and rectangular buttons are.
UIElement* panelButton(const char* name, const std::string& panel, const std::string& background,
                       float backgroundY, unsigned int color) {
    UIElement* elem = empty(name, glm::vec2(0.0f), 0, nullptr);
    UIPButton* button = elem->getProp<UIPButton>();
    for (int state : {0, 1, 1, 2})
        button->setStateInfo(state, panel.c_str(), glm::vec2(0.0f), glm::vec2(1.0f), color);
    button->setHighlight(true);
    button->setUseMaterialSize(true);
    button->setTouchPadding(glm::vec2(10.0f));
    image("_bkg", background.c_str(), glm::vec2(0.0f, backgroundY), -1, elem);
    return elem;
}

} // namespace

UIElement* createCircleButton(const char* name, HudButtonSize size, unsigned int color) {
    UIElement* elem =
        panelButton(name, imageName("hud_circle_%s_button_panel", size, "button_256x126_panel"),
                    imageName("hud_circle_%s_button_bkg", size, "button_256x126_bkg"), -4.0f, color);
    const float iconY[] = {0.0f, -6.0f, -7.0f, -3.0f};
    const float textY[] = {0.0f, -7.0f, 10.0f, 0.0f};
    const int index = static_cast<int>(size);
    empty("Icon", glm::vec2(0.0f, iconY[index] - 2.0f), 4, elem);
    UIElement* banner =
        image("TextBanner", "hud_button_text_banner", glm::vec2(0.0f, textY[index] + 30.0f), 4, elem);
    tint(banner, kBlack);
    banner->setAlpha(0.5f, true);
    enlarge(banner, 1.5f);
    // The row's middle buttons stand 84 apart: captions sized to the button
    // (as a large one's to its 110) keep neighbours apart in our wider font.
    const Font::Size caption = size == HudButtonSize::Middle ? Font::Size::S17 : Font::Size::S22;
    text(elem, glm::vec2(150.0f, -1.0f), boldWhite(caption), glm::vec2(0.0f, textY[index] + 29.0f), 5);
    return elem;
}

UIElement* createHudButton(const char* name, HudButtonSize size, unsigned int color) {
    UIElement* elem = panelButton(name, imageName("hud_%s_button_panel", size, "button_256x126_panel"),
                                  imageName("hud_%s_button_bkg", size, "button_256x126_bkg"), 2.0f, color);
    const float iconY[] = {0.0f, -3.0f, -5.0f, -3.0f};
    empty("Icon", glm::vec2(0.0f, iconY[static_cast<int>(size)] - 2.0f), 4, elem);
    // These stand unscaled on popups, where ten points would draw their
    // capitals under nine pixels.
    UIElement* label =
        text(elem, glm::vec2(size == HudButtonSize::Wide ? 130.0f : 60.0f, -1.0f), boldWhite(Font::Size::S12),
             glm::vec2(0.0f, size == HudButtonSize::Large ? 34.0f : 30.0f), 5);
    label->setAnchor(UIElement::Anchor::BottomCenter);
    return elem;
}

UIElement* createFlatButton(UIElement* parent, const char* name, bool, const char* textKey, bool large) {
    UIElement* elem = ui_lib::image::create(name, "hud_circle_flat_button", glm::vec2(0.0f));
    UIElement* button =
        ui_tools::createElem("Button", 0, elem, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    button->setSize(elem->getSize());
    button->getProp<UIPButton>()->setTouchPadding(glm::vec2(10.0f));
    empty("Icon", glm::vec2(0.0f, -3.0f), 0, elem);
    UIElement* banner = image("TextBanner", "hud_button_text_banner", glm::vec2(0.0f, 27.0f), 3, elem);
    tint(banner, kBlack);
    if (large)
        enlarge(banner, 1.5f);
    const float width = large ? 120.0f : 80.0f;
    const ui_lib::text::Info style = boldWhite(large ? Font::Size::S22 : Font::Size::S15);
    const glm::vec2 pos(0.0f, 26.0f);
    if (textKey) {
        UIElement* label = ui_lib::text::createWithUpdater(
            "Text",
            [key = std::string(textKey), width](UIElement* owner) {
                const std::string localized = ui_tools::localize(key.c_str());
                const bool oneWord = localized.find(' ') == std::string::npos;
                UIPText* prop = owner->getProp<UIPText>();
                prop->setup(localized.c_str(), prop->getFontName().data(), prop->getFontSize(),
                            prop->getColor(), glm::vec2(width, oneWord ? -1.0f : -2.0f),
                            prop->getContentMode(), 0);
            },
            glm::vec2(width, -1.0f), style, pos, false);
        label->setZOrder(4);
        elem->addChild(label);
    } else {
        text(elem, glm::vec2(width, -1.0f), style, pos, 4);
    }
    if (parent)
        parent->addChild(elem);
    return elem;
}

bool isHudButtonOpened(ui_tools::OpenedByCampaignParam param) {
    return ui_tools::getOpenedByCampaign(kHudButtonsConfig, param,
                                         ui_tools::OpenedByCampaignCategory::HudButtons);
}

} // namespace war_base::ui
