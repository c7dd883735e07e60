// The popup of a reinforcement cell: the offered units side by side as
// cards; while the marker can reach the cell the player picks one and
// confirms, and the card flies to the page's units button. Main thread only;
// the page manager owns the popup, which owns the flight's wrapper.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <memory>

class Timer;
class UIAffectorsWrapper;

namespace periodic_event::ui {

class PeriodicEventReinforcementsPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventReinforcementsPopup"; }

    using ParamTypes = PageParamTypes<uint32_t>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void _onFirstUpdate() override;
    void _onClose() override;

    UIElement* _createItem(int index);
    void _selectItem(int index);
    void _confirm();

    unsigned getCellIndex() const { return mCellIndex; }
    int getItemIndex() const { return mItemIndex; }

private:
    bool _canMove() const;

    unsigned mCellIndex = ~0u;
    int mItemIndex = -1;
    bool mFailed = false;
    UIAffectorsWrapper* mFlight = nullptr;
    std::shared_ptr<Timer> mCloseTimer;
};

} // namespace periodic_event::ui
