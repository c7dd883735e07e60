#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"

#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"

namespace equip_logic::api {

gameAPI::resource::Type EquipSummonLogic::getPriceResource() const {
    return gameAPI::resource::Type::SingleArenaCurrency;
}

gameAPI::resource::Type EquipSummonLogic::getFactionPriceResource() const {
    return gameAPI::resource::Type::EquipmentFactionFolders;
}

bool EquipSummonLogic::load(const proto_vantor::summon::EquipmentsSummon& message) {
    getSummonFree().init(gameAPI::Feature::Type::EquipLogic, message.free_summons());
    getSpecialOffer().init(gameAPI::Feature::Type::EquipLogic, message.summon_offer());
    return true;
}

void EquipSummonLogic::refreshSpecialOffer() {
    getSpecialOffer().tryStart(gameAPI::SummonSpecialOffer::Type::ForNewbies);
}

EquipSummonLogic* getEquipSummonLogic() {
    EquipLogic* feature = EquipLogic::get();
    return feature ? &feature->getSummonLogic() : nullptr;
}

} // namespace equip_logic::api
