// The base of the popups that list historical slide sets: skin, paper, close
// button and header, and a vertical list filled lazily through the
// subclass's hooks. Main thread only; the page manager owns the popup, the
// list owns the items it asks the subclass for.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/PopupPage.h"

class UIElement;

namespace iri {

class SlidesListPopup : public PopupPage {
public:
    static constexpr float kSkinWidth = 698.0f;
    static constexpr float kSkinHeight = 633.0f;

    void _onShow() override;
    String _getOpenSound() override { return String("Open_Inbox"); }

    // Called once before the list is built.
    virtual void _prepareItems() {}
    virtual const char* _getTitle() = 0;
    virtual UIElement* _createItem(unsigned int index) = 0;
    virtual bool _isValidItem(unsigned int index) = 0;

    // Builds the list, or rebuilds it from the top when it exists.
    void _createContent();
};

} // namespace iri
