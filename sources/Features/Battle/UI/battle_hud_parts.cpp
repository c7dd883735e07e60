#include "sources/Features/Battle/UI/battle_hud_parts.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace battle::ui::hud {

namespace {
using Ease = TimeRange::InterpolateType;
}

UIElement* placed(UIElement* parent, UIElement* element, unsigned align) {
    element->setAlign(align);
    parent->addChild(element);
    return element;
}

UIElement* placed(UIElement* parent, UIElement* element, unsigned align, unsigned anchor) {
    element->setAlignAndAnchor(align, anchor);
    parent->addChild(element);
    return element;
}

ui_lib::text::Info textStyle(Font::Size size, uint32_t colour, bool shadow) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = colour;
    style.shadow = shadow;
    style.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return style;
}

void addGradient(UIElement* content, unsigned align, bool flipped, float height) {
    UIElement* image = ui_lib::image::create("gradient", {0.0f, 0.0f});
    image->getProp<UIPImage>()->setColor(0xFF000000u);
    image->getProp<UIPImage>()->setFlipY(flipped);
    image->setZOrder(0);
    image->setAlignAndAnchor(align, align);
    content->addChild(image);
    image->getProp<UIPScreenResizable>()->setCallback(
        [height](UIElement* element) {
            element->setSize({render::get()->getScreenSize().x, height});
        },
        true);
}

void addAuraPanel(UIElement* button, const char* text) {
    UIElement* panel = ui_lib::image::create("Panel", "aura_amount_bkg", {19.0f, 19.0f});
    panel->setAlpha(0.5f, false);
    panel->setZOrder(4);
    button->addChild(panel);
    panel->addChild(ui_lib::text::create("Amount", text, {panel->getSize().x, 0.0f},
                                         textStyle(Font::Size::S12, 0xFFFFFFFFu, false), {0.0f, 0.0f}, true));
}

ui_effects::Step showStep(const char* path, const glm::vec2& offset, float start) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    step.affectors.push_back(new PositionUIAffector(-offset, true, Ease::Linear, 0.0f, 0.0f));
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineOut, start, start + 0.5f, 0.0f, 1.0f));
    step.affectors.push_back(new PositionUIAffector(offset, true, Ease::SineOut, start, start + 0.5f));
    return step;
}

ui_effects::Step hideStep(const char* path, const glm::vec2& offset, float end) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineIn, 0.0f, end, 1.0f, 0.0f));
    step.affectors.push_back(new PositionUIAffector(offset, true, Ease::SineIn, 0.0f, end));
    return step;
}

ui_effects::Step popInStep(const char* path, bool recursiveFade, bool scaleChildren, float start, float end) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    step.affectors.push_back(new AlphaUIAffector(recursiveFade, true, Ease::QuadIn, start, end, 0.0f, 1.0f));
    step.affectors.push_back(new ScaleUIAffector(scaleChildren, Ease::QuadIn, false, start, end, 1.4f, 1.0f));
    return step;
}

} // namespace battle::ui::hud
