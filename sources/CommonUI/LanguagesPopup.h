// The popup where the player switches the game's language: one row for each
// offered language that is available, a tap switches the whole interface at
// once, OK keeps the choice (reported to the server with the settings) and
// any other close switches back. Main thread only; the page manager owns the
// popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class LanguagesPopup : public PopupPage {
public:
    // The offered languages in list order (engine language numbers).
    static constexpr std::array<int32_t, 12> kOffered = {0, 2, 5, 3, 1, 13, 4, 14, 12, 16, 15, 17};
    static constexpr float kFirstRowY = 10.0f;
    static constexpr float kRowStep = 56.0f;

    static const char* getPageName() { return "LanguagesPopup"; }

    void _onClose() override;
    void _onShow() override;

    int32_t getSelected() const { return mSelected; }
    const std::vector<std::pair<int32_t, UIElement*>>& getRows() const { return mRows; }

private:
    void _createScroller();
    void _selectLanguage(int language);
    void _updateRows();

    std::vector<std::pair<int32_t, UIElement*>> mRows;
    int32_t mSelected = 0;
    bool mConfirmed = false;
    int32_t mOriginal = 0;
};
