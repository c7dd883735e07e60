#include "sources/Features/WarBase/Api/Buildings/StorageBuilding.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/WarBase/Api/WarBase.h"

#include <algorithm>

namespace war_base::api {

uint64_t StorageBuilding::getCapacity(Type type, unsigned int level) {
    uint32_t capacity =
        static_cast<uint32_t>(std::max(0, getLevelConfig(type, level).getElem("capacity").getInt(0)));
    if (type != Type::SteelWarehouse)
        if (const vip::api::VipFacts* vip = vip::api::VipFacts::get())
            vip->applyAbility(vip::api::VipFacts::LevelAbility::GeneratorCapacity, capacity);
    return capacity;
}

void StorageBuilding::_onLevelChanged() {
    if (mLevel > 0) {
        mCapacity = getCapacity(getType(), mLevel);
        mWarBase->_recalculateResources();
    }
    Building::_onLevelChanged();
}

} // namespace war_base::api
