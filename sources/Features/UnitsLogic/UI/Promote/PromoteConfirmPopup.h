// The last question before a promotion: the current and the promoted card
// with the changes between them, Cancel and Promote, a warning over donors of
// other kinds that could still rise high, then the rise and the result popup.
// Main thread only; the page manager owns the popup, which keeps its own copy
// of the donor uids.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromoteConfirmPopup.h"

#include <cstdint>
#include <vector>

namespace units_logic::ui {

class PromoteConfirmPopup : public PopupPage, public PromoteConfirmPopupParams {
public:
    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

    // ---- The popup's own slots
    // Whether the donors are screened for the warning.
    virtual bool _needDonorsWarning();
    // After the rise, before the popup closes.
    virtual void _onRiseDone() {}

    uint32_t getUID() const { return mUID; }
    const std::vector<uint32_t>& getDonorUIDs() const { return mDonorUIDs; }
    int32_t getType() const { return mType; }

protected:
    void _onRise();
    void _onRiseUnit();
    void _onRiseCommander();

private:
    bool _canRise() const;
    // The rise at once, or the warning first; nothing when it cannot rise.
    void _confirmRise();
    // The donors whose kind can rise beyond heroic_plus, in list order.
    std::vector<uint32_t> _valuableDonors() const;
    void _showDonorsWarning(const std::vector<uint32_t>& donors);
    // Rises, then hands the listener to the result popup; nothing when the
    // rise no longer holds.
    void _rise();

    uint32_t mUID = 0;
    std::vector<uint32_t> mDonorUIDs;
    int32_t mType = 2;
};

} // namespace units_logic::ui
