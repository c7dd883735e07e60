// The equipment summon logic: the summon base of feature type 3, loaded with
// the equipment feature from the owner state. The least of it: its names and
// resources, and its free summons and special offer loaded. Main thread only;
// the equipment feature owns it.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"

#include <cstdint>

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

    // 0 when the player holds one set of the tier (a faction set for a
    // faction 0..3, else a plain set), 1 when not, 3 for tier 0 or a tier
    // above 11.
    uint32_t checkSummonFromSet(gameAPI::Equip::Tier tier, gameAPI::Unit::Faction faction) const;
    // Spends the set and adds one grade-0 item of the faction (one of 0..3
    // drawn for random) to the inventory, tells the quests, sends event 244
    // and records the set applied for the server; the invalid description
    // when the check fails.
    gameAPI::Equip::Info summonFromSet(gameAPI::Equip::Tier tier, gameAPI::Unit::Type type,
                                       gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Faction faction);
    // The set resource of a tier 1..11; Num for others.
    static gameAPI::resource::Type getSetResource(gameAPI::Equip::Tier tier, bool factionSet);
};

// The equipment feature's summon logic; null without the feature.
EquipSummonLogic* getEquipSummonLogic();

} // namespace equip_logic::api
