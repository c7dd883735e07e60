#include "sources/Features/WarBase/UI/Popups/building_cards.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace war_base::ui::building_cards {
namespace {

constexpr glm::vec2 kPictureSize{203.0f, 334.0f};
constexpr glm::vec2 kPicturePos{0.0f, -34.0f};
constexpr glm::vec2 kGradientSize{203.0f, 332.0f};
constexpr int kTextZ = 10;

UIElement* addImage(UIElement* panel, const char* image, const glm::vec2& pos, int z) {
    UIElement* elem = ui_lib::image::create(image, pos);
    elem->setZOrder(z);
    panel->addChild(elem);
    return elem;
}

} // namespace

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    return style;
}

ui_lib::text::Info titleStyle() {
    ui_lib::text::Info style = textStyle(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u);
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIElement* createPanel(const char* name, const glm::vec2& pos, uint32_t tint) {
    UIElement* panel = ui_lib::text_area::createTinted(name, kPanelSize, pos, tint, 1.0f);
    panel->setAlign(UIElement::Align::TopLeft);
    return panel;
}

UIElement* addPictureMask(UIElement* panel) {
    UIElement* mask = ui_lib::empty::create("Mask", kPictureSize, kPicturePos);
    mask->getProp<UIPMask>()->setMaterial("buildings_shop_mask", false);
    mask->setZOrder(0);
    panel->addChild(mask);
    return mask;
}

void addBuildingPicture(UIElement* panel, api::Building::Type type) {
    UIElement* mask = addPictureMask(panel);
    addImage(panel, "buildings_shop_mask", kPicturePos, 2);
    addImage(panel, building_tool::getIconName(type).c_str(), kPicturePos, 4);
    for (bool flipped : {true, false}) {
        UIElement* gradient = addImage(panel, "gradient", glm::vec2(0.0f, -2.0f), 1);
        gradient->setSize(kGradientSize);
        gradient->setAlpha(0.75f, false);
        if (flipped)
            gradient->getProp<UIPImage>()->setFlipY(true);
        gradient->setMask(mask, true);
    }
    addImage(panel, "buildings_shop_item_shadow", glm::vec2(0.0f, 162.0f), 0)
        ->getProp<UIPImage>()
        ->setRotation(90.0f);
}

UIElement* addTitle(UIElement* panel, const char* name, const std::string& text, uint32_t color) {
    UIElement* title = ui_lib::text::create(name, text.c_str(), glm::vec2(190.0f, -1.0f),
                                            textStyle(Font::Name::TahomaBold, Font::Size::S20, color),
                                            glm::vec2(0.0f, kCardTitleY), false);
    title->setAnchor(UIElement::Anchor::TopCenter);
    title->setZOrder(kTextZ);
    panel->addChild(title);
    return title;
}

UIElement* addTimeRow(UIElement* panel, const char* name, float y, float gap) {
    UIElement* row = ui_lib::empty::create(name, glm::vec2(10.0f), glm::vec2(0.0f, y));
    row->setZOrder(kTextZ);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(ui_lib::image::create("Icon", "icon_time", glm::vec2(0.0f)));
    row->addChild(ui_lib::empty::create("Gap", glm::vec2(gap, 10.0f), glm::vec2(0.0f)));
    row->addChild(ui_lib::text::create("Value", "", glm::vec2(140.0f, 30.0f),
                                       textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu),
                                       glm::vec2(0.0f), false));
    panel->addChild(row);
    return row;
}

} // namespace war_base::ui::building_cards
