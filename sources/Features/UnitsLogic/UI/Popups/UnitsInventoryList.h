// The units inventory as the popups above it see it: its name and the uids it
// shows, in display order, to step through; the inventory popup derives from
// it. Main thread only; the page manager owns the popup.
#pragma once

#include <algorithm>
#include <vector>

namespace units_logic::ui {

class UnitsInventoryList {
public:
    virtual ~UnitsInventoryList() = default;

    static const char* getPageName() { return "UnitsInventoryPopup"; }

    // The uid shown before `uid`; 0 when it is first or not shown.
    unsigned int getPrevUid(unsigned int uid) const {
        const auto at = std::find(mShownUids.begin(), mShownUids.end(), uid);
        return at == mShownUids.end() || at == mShownUids.begin() ? 0 : *(at - 1);
    }
    // The uid shown after `uid`; 0 when it is last or not shown.
    unsigned int getNextUid(unsigned int uid) const {
        const auto at = std::find(mShownUids.begin(), mShownUids.end(), uid);
        return at == mShownUids.end() || at + 1 == mShownUids.end() ? 0 : *(at + 1);
    }

protected:
    std::vector<unsigned int> mShownUids;
};

} // namespace units_logic::ui
