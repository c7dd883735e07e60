// Tells the player a league was completed before the season's end: the old
// and the new league's emblems, the old league's first-place reward and the
// girl's speech bubble. A tap anywhere closes it. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace rating_arena::ui {

class RatingArenaEarlyPromotionPopup : public PopupPage {
public:
    static const char* getPageName() { return "RatingArenaEarlyPromotionPopup"; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

private:
    void _content();
};

} // namespace rating_arena::ui
