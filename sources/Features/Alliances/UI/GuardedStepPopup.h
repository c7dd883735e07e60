// The frame of a popup that confirms an alliance step that cannot be undone:
// the small skin with its header, and a confirm button that stands hidden
// behind a panel counting down the alliance config's
// "alliance_leaving_button_delay", so the player cannot confirm in haste.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace alliances::ui {

class GuardedStepPopup : public PopupPage {
public:
    void _onShow() override;
    bool _onUpdate(float dt) override;
    bool _validateCreationParam(Params&) override { return true; }

    float getDelay() const { return mDelay; }
    UIElement* getConfirmButton() const { return mConfirmButton; }
    UIElement* getCountdownText() const { return mCountdownText; }

protected:
    GuardedStepPopup(const char* titleKey, const char* confirmKey)
        : mTitleKey(titleKey), mConfirmKey(confirmKey) {}

    // Fills the paper between the header and the confirm button.
    virtual void _createContent(UIElement* paper) = 0;
    virtual void _onConfirm() = 0;

private:
    void _createCountdownConfirm();
    void _revealConfirm();

    const char* mTitleKey;
    const char* mConfirmKey;
    UIElement* mConfirmButton = nullptr;
    UIElement* mCountdownPanel = nullptr;
    UIElement* mCountdownText = nullptr;
    float mDelay = 0.0f;
};

} // namespace alliances::ui
