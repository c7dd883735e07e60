// The extra-builder offer's popup: the builder's picture, title and
// description, and the one button that fits the offer: take the builder when
// it can be collected, else go to the premium shop and look again when the
// shop closes. Showing it marks the offer seen. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace war_base::ui {

class AdditionalBuilderPopup : public PopupPage {
public:
    static const char* getPageName() { return "AdditionalBuilderPopup"; }

    void onPopupClosed(const std::string& name, const Page::Params& result) override;
    bool _canCreate() override;
    void _onShow() override;

protected:
    void _updateButtons();
};

} // namespace war_base::ui
