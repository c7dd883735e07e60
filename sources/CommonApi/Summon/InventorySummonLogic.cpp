#include "sources/CommonApi/Summon/InventorySummonLogic.h"

namespace gameAPI {

uint32_t InventorySummonLogic::_checkRoom(uint32_t count) const {
    if (!_hasRoom(count))
        return static_cast<uint32_t>(ResultCode::InventoryFull);
    return static_cast<uint32_t>(canPostRequest() ? ResultCode::Ok : ResultCode::InvalidRequest);
}

uint32_t InventorySummonLogic::_checkSummon(bool, PackSize pack) {
    return _checkRoom(getPackCount(pack));
}

uint32_t InventorySummonLogic::_checkFactionSummon(PackSize pack) {
    return _checkRoom(getFactionSummonCount(pack));
}

uint32_t InventorySummonLogic::_checkFreeSummon(uint32_t count) {
    return _checkRoom(count);
}

uint32_t InventorySummonLogic::_checkSummonByPoints() {
    return _checkRoom(1);
}

uint32_t InventorySummonLogic::_checkSpecialOfferSummon() {
    return _checkRoom(getSpecialOffer().getEntityCount());
}

} // namespace gameAPI
