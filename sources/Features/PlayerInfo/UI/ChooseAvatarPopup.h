// The avatar chooser: the 28 pre-installed avatars in a grid of four rows of
// seven, a marker on the chosen one, and the choice applied when the popup
// closes, whichever way it closes. Main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <vector>

namespace player_info::ui {

class ChooseAvatarPopup : public PopupPage {
public:
    static const char* getPageName() { return "ChooseAvatarPopup"; }

    void _onShow() override;
    void _collectAtlases() override;
    void _onStartClose() override;
    // Moves the marker to avatar `number` (1 to 28) and shows it; any other
    // number is reported and changes nothing.
    void _select(int32_t number);

private:
    void _content(UIElement* paper);

    std::vector<UIElement*> mAvatars;
    UIElement* mSelector = nullptr;
    int32_t mInitialAvatar = 0;
    int32_t mSelectedAvatar = 0;
};

} // namespace player_info::ui
