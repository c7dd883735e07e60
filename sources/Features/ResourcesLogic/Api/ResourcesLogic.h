// The resources logic (feature type 34): the amplifier summon, opening random
// faction emblem sets through the server and applying emblem sets of a chosen
// faction, the conversions between special resource kinds, storage limits,
// and the player's profile badges. Main thread only; the game context owns the
// feature, the statics answer plain values.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/ResourcesLogic/Api/resources_logic_protocol.h"

#include "TolmarEngine/native/core/plist/elements.h"

#include <cstdint>
#include <functional>

namespace resources_logic::api {

class ResourcesLogic : public gameAPI::Feature, public gameAPI::BaseSummonLogic {
public:
    static constexpr Type kFeatureType = Type::ResourcesLogic;
    // The most random sets one request may open.
    static constexpr uint32_t kMaxRandomSets = 1000;

    // The context's feature; null without it.
    static ResourcesLogic* get();
    // Has the context make this feature for type 34 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }

    const char* getName() const override { return "Amplifiers"; }
    gameAPI::resource::Type getPriceResource() const override;
    gameAPI::resource::Type getFactionPriceResource() const override;
    // The current set's "summon_prices"; invalid while no set is current.
    plist::Elem getPricesConfig() const override { return mSetConfig.getElem("summon_prices"); }

    // Chooses the current amplifier set by the campaign's progress and prices
    // the special offer from it.
    void updateCurrentSet();
    plist::Elem getCurrentSet() const { return mSetConfig; }
    int32_t getCurrentSetIndex() const { return mSetIndex; }

    // 0 possible, 1 not enough sets, 3 invalid (reported).
    uint32_t checkSummonFactionEmblemsFromRandomSet(gameAPI::resource::Type setType, uint32_t count);
    // Spends the sets and asks the server; false when the check fails.
    bool summonFactionEmblemsFromRandomSet(gameAPI::resource::Type setType, uint32_t count,
                                           Callback callback);
    // 0 possible, 1 not enough sets, 3 invalid (reported).
    uint32_t checkSummonFactionEmblemsFromSet(gameAPI::resource::Type setType, uint32_t count);
    // Spends the sets and adds the faction's emblems here, recording the
    // owner action; false, nothing spent, when the check fails or the faction
    // or the set's emblem count cannot give any emblem.
    bool summonFactionEmblemsFromSet(gameAPI::resource::Type setType, gameAPI::Unit::Faction faction,
                                     uint32_t count);

    // Emblems one set gives ("emblem_sets" of "units_faction_emblems"); 0
    // after a report for an unknown set or another kind.
    static uint32_t getEmblemCount(gameAPI::resource::Type setType);
    // Tier of an emblem set (common 1 .. ascended_plus 11) or 2 for an
    // emblem; 1 after a report for another kind.
    static gameAPI::Equip::Tier getEmblemTier(gameAPI::resource::Type type);
    // None after a report for a kind that is no faction emblem.
    static gameAPI::Unit::Faction getFactionOfEmblem(gameAPI::resource::Type type);
    // Num (no resource) for a faction that is none of the four.
    static gameAPI::resource::Type getEmblemOfFaction(gameAPI::Unit::Faction faction);
    // Num (115) after a report for another kind.
    static gameAPI::Unit::Tier getUnitTierOfSummonVolume(gameAPI::resource::Type type);
    static gameAPI::Commander::Tier getCommanderTierOfSummonVolume(gameAPI::resource::Type type);
    // Num (no resource) after a report for a tier without a volume.
    static gameAPI::resource::Type getUnitSummonVolume(gameAPI::Unit::Tier tier);
    static gameAPI::resource::Type getCommanderSummonVolume(gameAPI::Commander::Tier tier);
    // "blueprint_rare_<faction>" for the four factions, else "blueprint_rare".
    static gameAPI::resource::Type getRareBlueprint(gameAPI::Unit::Faction faction);
    // True with the limit when "resources_limit" of the "game" config has one.
    static bool getResourceLimit(gameAPI::resource::Type type, uint64_t& limit);

    // The badges among `resources`, in their order.
    static gameAPI::Resources getOwnedBadges(const gameAPI::Resources& resources);
    gameAPI::Resources getBadges() const { return mBadges; }
    // Takes in the owned badges; a badge not known before marks the badges
    // new and is saved at once.
    void refreshBadges();
    bool hasNewBadges() const { return mNewBadges; }
    void clearNewBadges();

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

    void _commonSummon(bool byPriceResource, uint32_t count, Callback callback) override;
    void _factionalSummon(uint32_t count, Callback callback) override;
    void _freeSummon(uint32_t count, Callback callback) override;
    void _specialOfferSummon(Callback callback) override;

private:
    // The answer handler of an amplifier summon: adds, calls back, reports.
    protocol::SummonCallback _onSummoned(Callback callback);
    void _saveBadges();

    int32_t mSetIndex = 0;
    plist::Elem mSetConfig;
    bool mNewBadges = false;
    gameAPI::Resources mBadges;
    // Answers to a feature the next owner enter destroyed are dropped.
    gameAPI::protocol::Handle mRequest;
};

} // namespace resources_logic::api
