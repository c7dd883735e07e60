#include "sources/Features/EquipLogic/Api/EquipSummonLogic.h"

#include <memory>

namespace equip_logic::api {
namespace {

std::unique_ptr<EquipSummonLogic>& instance() {
    static std::unique_ptr<EquipSummonLogic> logic;
    return logic;
}

} // namespace

EquipSummonLogic* EquipSummonLogic::get() {
    return instance().get();
}

EquipSummonLogic* EquipSummonLogic::testing::create() {
    instance() = std::make_unique<EquipSummonLogic>();
    return get();
}

void EquipSummonLogic::testing::remove() {
    instance().reset();
}

} // namespace equip_logic::api
