#include "sources/CommonApi/Units/unit_level_up_logic.h"

namespace units_logic::api {
namespace unit_level_up_logic {

UnitLevelUpLogic::Check& installedCheck() {
    static UnitLevelUpLogic::Check check;
    return check;
}

} // namespace unit_level_up_logic

void UnitLevelUpLogic::setCheck(Check check) {
    unit_level_up_logic::installedCheck() = std::move(check);
}

UnitLevelUpLogic::ResultCode UnitLevelUpLogic::checkLevelUp(uint32_t uid, uint32_t levels) {
    const Check& check = unit_level_up_logic::installedCheck();
    return check ? check(uid, levels) : ResultCode::MaxLevelReached;
}

} // namespace units_logic::api
