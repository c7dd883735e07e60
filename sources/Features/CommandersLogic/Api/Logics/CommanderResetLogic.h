// Putting a commander back to level 1 for a gold price and refunding what its
// levels cost; the same refund is paid for every donor of a rise. The refunds
// paid since the screens last took them wait in one reward for the whole
// program. Main thread only; owned by the commanders feature.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>

namespace commanders_logic::api {

class CommanderResetLogic {
public:
    // One gold entry of "reset_cost", present even when 0.
    gameAPI::Resources getResetCost() const;
    // The prices of levels 2 .. level as resource items, merged per kind.
    gameAPI::Reward getLevelsRefund(uint32_t level) const;
    // Empty without the commander.
    gameAPI::Reward getResetRefund(uint32_t uid) const;
    bool canReset(uint32_t uid) const;
    void reset(uint32_t uid);
    // Pays the commander's refund and adds it to the pending one.
    void refundLevels(uint32_t uid);
    // The pending refund; it is empty afterwards.
    gameAPI::Reward takeRefundReward();

    struct testing {
        // Empties the pending refund.
        static void reset();
    };

private:
    static gameAPI::Reward msPendingRefund;
};

} // namespace commanders_logic::api
