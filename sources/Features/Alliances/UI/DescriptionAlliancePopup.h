// The leader edits the own alliance's description, up to 300 characters with
// a live counter in a scroller that a tap opens for editing and a drag only
// scrolls, and its chat invite link, shown red while it is not one. Save
// hands both to the alliances feature; an invalid link keeps the old one.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace alliances::ui {

class DescriptionAlliancePopup : public PopupPage {
public:
    static constexpr const char* kPageName = "DescriptionAlliancePopup";
    static constexpr int kMaxDescriptionLength = 300;
    static constexpr float kViewHeight = 194.0f;
    static constexpr float kEditingSkinY = -90.0f;
    static constexpr uint32_t kValidLinkColor = 0xFF006789u;
    static constexpr uint32_t kInvalidLinkColor = 0xFFFF0000u;

    static const char* getPageName() { return kPageName; }
    static void registerPopup();

    void _onShow() override;
    bool _validateCreationParam(Params&) override { return true; }
    bool onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                   uint64_t param) override;

private:
    void _createDescriptionTextEdit();
    void _createDiscordTextEdit(UIElement* area);
    // The tap rule of the description's scroller: whether the event is consumed.
    bool _onScrollerEvent(unsigned code);
    void _updateDescriptionCounter();
    bool _checkDiscordLink(bool silent);
    void _onSave();

    UIElement* mSkin = nullptr;
    UIElement* mDescriptionEdit = nullptr;
    UIElement* mLinkEdit = nullptr;
    bool mTapArmed = false;
};

} // namespace alliances::ui
