// The rate-us question: five stars that fill up to the pressed one; the
// fifth asks for the platform's review (or opens the store page of the
// config), and any answer or close counts as answered for the rate-us logic.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <vector>

namespace player_info::ui {

class RateUsPopup : public PopupPage {
public:
    static const char* getPageName() { return "RateUsPopup"; }
    static constexpr unsigned kStars = 5;

    void _onShow() override;
    void _onHideAnimFinished() override;
    void _collectAtlases() override;

    void _onStarClicked(unsigned star);
    // Shows the filling of stars 0 to `star`.
    void _fillStars(unsigned star);
    void _clearStars();

private:
    void _showFilled(unsigned count);

    std::vector<UIElement*> mStars;
};

} // namespace player_info::ui
