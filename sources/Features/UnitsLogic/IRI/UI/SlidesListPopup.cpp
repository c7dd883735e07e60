#include "sources/Features/UnitsLogic/IRI/UI/SlidesListPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

namespace iri {

namespace {
constexpr glm::vec2 kListSize{658.0f, 508.0f};
constexpr glm::vec2 kListPos{0.0f, 28.0f};
constexpr int kListZOrder = 20;
constexpr int kListClipLayers = 20;
} // namespace

void SlidesListPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(glm::vec2(kSkinWidth, kSkinHeight));
    ui_tools::clearParents();
    paper->addChild(ui_lib::header::create(paper, _getTitle()));
    UIElement* list = ui_lib::empty::create("Scroller", kListSize, kListPos);
    list->setZOrder(kListZOrder);
    paper->addChild(list);
    _prepareItems();
    _createContent();
}

void SlidesListPopup::_createContent() {
    UIElement* list = getRoot() ? getRoot()->getChildByPath("Skin.Paper.Scroller") : nullptr;
    if (!list)
        return;
    if (UIPDynamicScroller* scroller = list->findProp<UIPDynamicScroller>()) {
        scroller->resetScroll();
        scroller->clearItems();
        scroller->reload(0);
        return;
    }
    UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Vertical, kListClipLayers);
    scroller->setup([this](unsigned int index) { return _createItem(index); },
                    [this](unsigned int index) { return _isValidItem(index); }, 0, false);
}

} // namespace iri
