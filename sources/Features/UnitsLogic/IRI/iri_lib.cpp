#include "sources/Features/UnitsLogic/IRI/iri_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

#include <utility>

namespace iri::lib {
namespace {

ImageOpener& imageOpener() {
    static ImageOpener opener;
    return opener;
}

} // namespace

Info createInfo(gameAPI::Commander::Name) {
    return {};
}

Info createInfo(gameAPI::Scientist::Name) {
    return {};
}

Info createInfo(gameAPI::Medal::Type) {
    return {};
}

UIElement* createContent(const Info&, float width) {
    UIElement* content = ui_tools::createElem("Content", 0, nullptr, UIElement::Align::TopCenter,
                                              UIElement::Anchor::TopCenter);
    content->setSize(glm::vec2(width, kContentHeight));
    return content;
}

void setImageOpener(ImageOpener opener) {
    imageOpener() = std::move(opener);
}

namespace testing {

bool tapImage(const Info& info, size_t i) {
    if (i >= info.images.size())
        return false;
    if (imageOpener())
        imageOpener()(info.images[i], i < info.imageDescs.size() ? info.imageDescs[i] : std::string());
    return true;
}

} // namespace testing

} // namespace iri::lib
