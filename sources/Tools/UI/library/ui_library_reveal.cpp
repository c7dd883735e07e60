#include "sources/Tools/UI/library/ui_library_reveal.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <utility>

namespace ui_lib::reveal {

UIElement* holder(UIElement* parent, const char* name) {
    UIElement* elem = ui_lib::empty::create(name, glm::vec2(10.0f), glm::vec2(0.0f));
    parent->addChild(elem);
    return elem;
}

UIElement* glow(UIElement* parent, const char* name, uint32_t color, float side, float alpha, bool additive) {
    UIElement* image = ui_lib::image::create(name, "glow", glm::vec2(0.0f));
    image->getProp<UIPImage>()->setColor(color);
    image->getProp<UIPImage>()->setAdditive(additive);
    image->setSize(glm::vec2(side));
    image->setAlpha(alpha, false);
    parent->addChild(image);
    return image;
}

void addCard(UIElement* parent, UIElement* card) {
    if (!card)
        return;
    card->setZOrder(30);
    parent->addChild(card);
}

ui_effects::Step step(std::string path, std::vector<UIAffectorsWrapper::UIAffector*> affectors) {
    ui_effects::Step result;
    result.elementPath = std::move(path);
    result.affectors = std::move(affectors);
    return result;
}

UIAffectorsWrapper::UIAffector* alpha(int kind, float start, float end, float from, float to) {
    return new AlphaUIAffector(false, false, kind, start, end, from, to);
}

} // namespace ui_lib::reveal
