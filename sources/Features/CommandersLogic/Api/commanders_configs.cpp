#include "sources/Features/CommandersLogic/Api/commanders_configs.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

namespace commanders_logic::api::configs {

plist::Elem remoteConfig(unsigned index) {
    return config::getNum() > 0 ? plist::Elem(config::get(index)) : plist::Elem();
}

bool getAcademyLevel(uint32_t& level) {
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    if (!base)
        return false;
    level = base->getMaxBuildingLevel(static_cast<uint32_t>(war_base::api::Building::Type::MilitaryAcademy));
    return true;
}

} // namespace commanders_logic::api::configs
