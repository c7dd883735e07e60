// The periodic event's gain popups: the choice of one gain offered by the
// defeated enemy the marker stands on, and the list of the gains collected in
// the mission. Main thread only; the page manager owns the popups, which own
// their rows through their elements.
#pragma once

#include "sources/CommonApi/Gains/Gain.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <vector>

namespace periodic_event::ui {

class PeriodicEventSelectGainPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventSelectGainPopup"; }

    void _onShow() override;
    bool _onUpdate(float dt) override;
    // The choice cannot be dismissed.
    void onBackButtonPressed() override {}

    void _createGain(int index, const glm::vec2& pos);
    void _selectGain(int index);
    void _onConfirm();

    int getSelected() const { return mSelected; }

private:
    bool _anyClaimable() const;

    int mSelected = -1;
    std::vector<UIElement*> mGainElems;
    bool mClosing = false;
};

class PeriodicEventGainsListPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventGainsListPopup"; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    String _getBlurElementName() override { return String("background"); }

    const std::vector<gameAPI::Gain>& getGains() const { return mGains; }

private:
    std::vector<gameAPI::Gain> mGains;
};

} // namespace periodic_event::ui
