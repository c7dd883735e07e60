#include "sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <string>

namespace scientists_logic::ui::lib {
namespace {

// The commander card's size before scaling.
constexpr glm::vec2 kCardSize{240.0f, 358.0f};
constexpr float kHalfPortraitScale = 0.5f;

UIElement* addImage(UIElement* parent, const char* name, const std::string& image, const glm::vec2& pos,
                    float scale, int zOrder) {
    UIElement* elem = ui_lib::image::create(name, image.c_str(), pos, scale);
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

UIElement* container(const char* name, const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, kCardSize, pos);
    elem->setZOrder(3);
    return elem;
}

UIElement* scaled(UIElement* elem, float scale) {
    elem->scaleToSize(elem->getSize() * scale, true);
    return elem;
}

} // namespace

UIElement* card(gameAPI::Scientist::Name name, const glm::vec2& pos, float scale) {
    UIElement* root = container("ScientistCard", pos);
    const bool halfPortrait = scale <= kHalfPortraitScale;
    const std::string portrait =
        std::string("icon_card_") + gameAPI::Scientist::nameToString(name) + (halfPortrait ? "_05x" : "");
    UIElement* face = addImage(root, "Card", portrait, glm::vec2(0.0f), 1.0f, 0);
    if (halfPortrait)
        face->setSize(face->getSize() * 2.0f);
    addImage(face, "Bkg", "icon_card_bkg_ascended", glm::vec2(0.0f), 1.0f, -1);
    addImage(face, "Faction",
             units_logic::ui::lib::getFactionBadgeImage(gameAPI::Scientist::getFaction(name)),
             glm::vec2(-99.0f, -155.0f), 0.92f, 2);
    return scaled(root, scale);
}

UIElement* cardShirt(const glm::vec2& pos, float scale) {
    UIElement* root = container("ScientistCardShirt", pos);
    root->getProp<UIPImage>()->setMaterial("icon_scientist_card_back", false);
    addImage(root, "Bkg", "icon_card_bkg_crude", glm::vec2(0.0f), 1.0f, -1);
    return scaled(root, scale);
}

} // namespace scientists_logic::ui::lib
