// The legal agreements popup: one tab per agreement, and in accept mode (new
// agreements waiting) a check box with the titles, a countdown to the accept
// expiry and the buttons to leave or accept; in view mode only the texts and
// the date of the last acceptance. Opened by name with the agreement type of
// the first tab. Main thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Services/gdpr/gdpr_api.h"

namespace gdpr::ui {

class GDPRPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "GDPRPopup";

    void _onShow() override;
    // The back action never closes this popup.
    void onBackButtonPressed() override {}
    using ParamTypes = PageParamTypes<int>;
    bool _validateCreationParam(Params& params) override;

    api::AgreementType getCurrentType() const { return mCurrentType; }
    bool isTicked() const { return mTicked; }

private:
    void _selectTab(api::AgreementType type);
    void _buildCheckBox(UIElement* content);
    void _onCountdownTick();
    void _onLinePressed();

    bool mAcceptMode = false;
    api::AgreementType mCurrentType = api::AgreementType::TermsOfService;
    bool mTicked = false;
    Timer::Owner mCountdown;
    std::weak_ptr<Timer> mCountdownTimer;
};

// Registers the popup's creator; later calls do nothing.
void registerPopups();

} // namespace gdpr::ui
