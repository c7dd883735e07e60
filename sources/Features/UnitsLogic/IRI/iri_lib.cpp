#include "sources/Features/UnitsLogic/IRI/iri_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace iri::lib {

Info createInfo(gameAPI::Commander::Name) {
    return {};
}

Info createInfo(gameAPI::Scientist::Name) {
    return {};
}

UIElement* createContent(const Info&, float width) {
    UIElement* content = ui_tools::createElem("Content", 0, nullptr, UIElement::Align::TopCenter,
                                              UIElement::Anchor::TopCenter);
    content->setSize(glm::vec2(width, kContentHeight));
    return content;
}

} // namespace iri::lib
