// The equipment summon logic: the summon base's prices, resources and
// requests for equipment, the current set of "equipments_summon" that prices
// them, opening random equipment sets and applying a set of a chosen tier.
// Main thread only; the equipment feature owns it, and it holds the handle of
// its running request, so an answer never reaches a destroyed logic.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/Context/Protocol/protocol.h"

#include <cstdint>

namespace proto_vantor::summon {
class EquipmentsSummon;
} // namespace proto_vantor::summon

namespace equip_logic::api {

class EquipSummonLogic : public gameAPI::BaseSummonLogic {
public:
    static constexpr uint32_t kCheckInvalid = 3;

    const char* getName() const override { return "Equips"; }
    gameAPI::resource::Type getPriceResource() const override;
    gameAPI::resource::Type getFactionPriceResource() const override;
    // The current set's "summon_prices"; invalid until a set is chosen.
    plist::Elem getPricesConfig() const override;

    // The free summons and the special offer of feature type 3; answers true.
    bool load(const proto_vantor::summon::EquipmentsSummon& message);
    // Chooses the last set of the leading run of reached "equipment_sets"
    // (entry 0 needs only an "unlock_condition"), then prices the special
    // offer from the set's gold ten-pack.
    void updateCurrentSet();
    const plist::Elem& getCurrentSet() const { return mSetConfig; }
    int32_t getCurrentSetIndex() const { return mSetIndex; }
    // Starts the newbies' special offer when it may start, so the markers
    // read while the HUD is built are current.
    void refreshSpecialOffer();

    // 0, 1 (too few sets) or 3 (a tier without random sets, a count outside
    // 1..1000).
    uint32_t checkSummonFromRandomSet(gameAPI::Equip::Tier tier, uint32_t count) const;
    // False, spending nothing, when the check fails or no request can be
    // posted now; else spends the sets and answers whether the request left.
    bool summonFromRandomSet(gameAPI::Equip::Tier tier, uint32_t count, Callback callback);
    // 0, 1 (no set held) or 3 (crude, or a tier without sets); a faction set
    // for factions 0..3, else a plain set.
    uint32_t checkSummonFromSet(gameAPI::Equip::Tier tier, gameAPI::Unit::Faction faction) const;
    // Spends the set and adds one grade-0 piece of the faction (one of 0..3
    // drawn for 5, random) to the inventory, tells the quests, sends event
    // 244 and records the set applied for the server; the empty description
    // when the check fails.
    gameAPI::Equip::Info summonFromSet(gameAPI::Equip::Tier tier, gameAPI::Unit::Type unitType,
                                       gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Faction faction);

    // One of the tier's random set; (Num, 0), reported, for a tier without.
    static gameAPI::ResourceInfo getRandomSetResource(gameAPI::Equip::Tier tier);
    // One of the tier's faction set for factions 0..3, else of its plain set;
    // (Num, 0), reported, for crude and tiers without sets.
    static gameAPI::ResourceInfo getSetResource(gameAPI::Equip::Tier tier, gameAPI::Unit::Faction faction);
    // The tier a random set, set or faction set stands for; Num, reported,
    // for any other resource.
    static gameAPI::Equip::Tier getTierOfSet(gameAPI::resource::Type type);

protected:
    void _commonSummon(bool byPriceResource, uint32_t count, Callback callback) override;
    void _factionalSummon(uint32_t count, Callback callback) override;
    void _freeSummon(uint32_t count, Callback callback) override;
    void _specialOfferSummon(Callback callback) override;

private:
    // The answer's pieces into the inventory, then the callback, quest 76
    // and event 244.
    template <class Entries> void _onReceived(const Entries& entries, const Callback& callback);

    int32_t mSetIndex = 0;
    plist::Elem mSetConfig;
    gameAPI::protocol::Handle mRequest;
};

// The equipment feature's summon logic; null without the feature.
EquipSummonLogic* getEquipSummonLogic();

} // namespace equip_logic::api
