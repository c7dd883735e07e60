// The equipment summon logic: the summon base of feature type 3, loaded with
// the equipment feature from the owner state. The least of it: its names and
// resources, and its free summons and special offer loaded. Main thread only;
// the equipment feature owns it.
#pragma once

#include "sources/CommonApi/Summon/BaseSummonLogic.h"

namespace proto_vantor::summon {
class EquipmentsSummon;
} // namespace proto_vantor::summon

namespace equip_logic::api {

class EquipSummonLogic : public gameAPI::BaseSummonLogic {
public:
    const char* getName() const override { return "Equips"; }
    gameAPI::resource::Type getPriceResource() const override;
    gameAPI::resource::Type getFactionPriceResource() const override;
    // Invalid until a set of the config is chosen.
    plist::Elem getPricesConfig() const override { return {}; }

    // The free summons and the special offer of feature type 3; answers true.
    bool load(const proto_vantor::summon::EquipmentsSummon& message);
    // Starts the newbies' special offer when it may start, so the markers
    // read while the HUD is built are current.
    void refreshSpecialOffer();
};

// The equipment feature's summon logic; null without the feature.
EquipSummonLogic* getEquipSummonLogic();

} // namespace equip_logic::api
