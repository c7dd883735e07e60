// The treatment popup of a hospital or repair shop cell: the damaged units
// the cell treats as cards, points handed to them by taps, minus, Auto and
// Reset, and Confirm, which treats them through the event and plays the heal
// animation. Main thread only; the page manager owns the popup, which owns
// its rows and their running affector wrappers.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

class Timer;
class UIAffectorsWrapper;

namespace periodic_event::ui {

class PeriodicEventHospitalPopup : public PopupPage {
public:
    struct StateInfo {
        uint32_t uid = 0;
        // Whole percent when the popup opened, at least 0.
        int32_t health = 0;
        int32_t points = 0;
        int32_t shownPoints = 0;
        UIElement* minusButton = nullptr;
        UIElement* healBar = nullptr;
        UIElement* bar = nullptr;
        UIElement* card = nullptr;
        std::vector<UIAffectorsWrapper*> affectors;
    };

    static const char* getPageName() { return "PeriodicEventHospitalPopup"; }

    ~PeriodicEventHospitalPopup() override;
    using ParamTypes = PageParamTypes<uint32_t>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void _onFirstUpdate() override;
    void _onClose() override;

    void _auto();
    void _reset();
    bool _addPoint(uint32_t uid);
    void _removePoint(uint32_t uid);
    void _submit(bool force);

    int32_t getCellIndex() const { return mCellIndex; }
    uint32_t getPoints() const { return mPoints; }
    const std::vector<std::unique_ptr<StateInfo>>& getStates() const { return mStates; }

private:
    StateInfo* _findState(uint32_t uid);
    int32_t _healthAfter(const StateInfo& row) const;
    void _updateUnitState(StateInfo& row);
    void _updatePointsText();
    void _buildRows();
    bool _animateHeal(StateInfo& row);
    void _emitParticle(StateInfo& row);
    UIAffectorsWrapper* _track(StateInfo& row, UIElement* element);
    static void _stopAnimations(StateInfo& row);

    int32_t mCellIndex = -1;
    bool mIsHospital = false;
    bool mFailed = false;
    uint32_t mHealthPercentPerPoint = 1;
    UIElement* mPointsText = nullptr;
    uint32_t mPoints = 0;
    std::vector<std::unique_ptr<StateInfo>> mStates;
    std::vector<UIElement*> mButtons;
    std::shared_ptr<Timer> mCloseTimer;
};

} // namespace periodic_event::ui
