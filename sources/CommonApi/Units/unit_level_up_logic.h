// The units logic's level-up check as the units inventory asks it: whether a
// unit can rise by a number of levels now. The units logic installs the check
// at start-up; without one every unit reads as unknown. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace units_logic::api {

class UnitLevelUpLogic {
public:
    enum class ResultCode : int {
        Ok = 0,
        // The war base does not yet allow the target level.
        WarBaseLevel = 1,
        NotEnoughResources = 2,
        // No such unit, or the target level is beyond its tier's maximum.
        Unavailable = 3,
    };
    // (unit uid, number of levels) -> the answer.
    using Check = std::function<ResultCode(uint32_t uid, uint32_t levels)>;

    // An empty check uninstalls.
    static void setCheck(Check check);
    // The installed check's answer; Unavailable without one.
    static ResultCode canLevelUp(uint32_t uid, uint32_t levels);
};

} // namespace units_logic::api
