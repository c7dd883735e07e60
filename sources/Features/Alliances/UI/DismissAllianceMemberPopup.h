// The leader dismisses one member of the own alliance for one of three
// reasons, chosen with a radio group of its own; the dismiss button stays
// grey and only hints until a reason is chosen. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <string>

namespace alliances::ui {

class DismissAllianceMemberPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "DismissAllianceMemberPopup";

    static const char* getPageName() { return kPageName; }
    static void registerPopup();

    void _onShow() override;
    using ParamTypes = PageParamTypes<gameAPI::AlienProfile>;
    bool _validateCreationParam(Params& params) override;

    const gameAPI::AlienProfile& getMember() const { return mMember; }
    // 0 until a reason is chosen, then its protocol KickReasonType number.
    uint32_t getSelectedReason() const { return mSelectedReason; }
    const std::string& getGroupName() const { return mGroupName; }

private:
    void _createReasonButtons();
    void _selectReason(uint32_t reason);
    void _onDismiss();

    gameAPI::AlienProfile mMember;
    UIElement* mDismissButton = nullptr;
    uint32_t mSelectedReason = 0;
    std::string mGroupName;
};

} // namespace alliances::ui
