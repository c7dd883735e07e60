// One faction's rentable units of the faction campaign, each offered from a
// campaign level on; one video rents them all until the period ends, and a
// feature timer per faction ("Reinforcements_<faction>") tells when a rent
// ends (event 229 with the unit's name). Main thread only; a faction's
// missions logic owns it, and it owns its records.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace proto_vantor::faction_campaign {
class FactionProgress;
} // namespace proto_vantor::faction_campaign

namespace campaign_faction::api {

class CampaignFaction;

class CampaignFactionReinforcements {
public:
    class Reinforcement {
    public:
        const gameAPI::Unit& getUnit() const { return mEquippedUnit.getUnit(); }
        const gameAPI::EquippedUnit& getEquippedUnit() const { return mEquippedUnit; }
        uint32_t getUid() const { return getUnit().getUID(); }
        gameAPI::Unit::Name getName() const { return getUnit().getName(); }
        uint32_t getRequiredLevel() const { return mRequiredLevel; }
        uint32_t getRentPrice() const { return mRentPrice; }
        // Server seconds; 0 when not rented.
        int64_t getRentEnd() const { return mRentEnd; }

    private:
        friend class CampaignFactionReinforcements;

        gameAPI::EquippedUnit mEquippedUnit;
        uint32_t mRequiredLevel = 0;
        uint32_t mRentPrice = 0;
        int64_t mRentEnd = 0;
    };
    using List = std::vector<const Reinforcement*>;
    // Draws the shuffle's seed.
    using SeedSource = std::function<uint32_t()>;
    static constexpr uint32_t kMaxOffered = 4;
    // get()'s stand for the current faction.
    static constexpr uint32_t kCurrentFaction = 4;

    // The reinforcements of a faction index, or of the current faction for
    // kCurrentFaction; null without the feature.
    static CampaignFactionReinforcements* get(uint32_t faction);
    // The seeds of every offer's shuffle; the system's random device when
    // none is set.
    static void setSeedSource(SeedSource source);

    explicit CampaignFactionReinforcements(CampaignFaction& owner);
    virtual ~CampaignFactionReinforcements();
    CampaignFactionReinforcements(const CampaignFactionReinforcements&) = delete;
    CampaignFactionReinforcements& operator=(const CampaignFactionReinforcements&) = delete;

    void load(const proto_vantor::faction_campaign::FactionProgress& progress);

    // The highest stored level at or below the current faction's level
    // whose units of the current faction are there; 0 when none.
    uint32_t getAvailableLevel() const;
    // The records of exactly that level whose unit is of the current
    // faction, in stored order.
    List getReinforcements(uint32_t level) const;
    // At most four of the available level's records, shuffled.
    List getOfferedReinforcements() const;
    // Every record whose rent runs, by level ascending.
    List getRentedReinforcements() const;
    // Per level the first record of that name; of these the first whose rent
    // runs. Null when none.
    const Reinforcement* getRentedReinforcement(gameAPI::Unit::Name name) const;
    bool hasRentedReinforcements() const { return !getRentedReinforcements().empty(); }
    // Rents every record until the faction's period ends: event 228, the
    // owner action, the timer.
    void rent(const std::string& videoId);
    // Ends every rent at once, sending no 229.
    void endRents();

    gameAPI::Unit::Faction getFaction() const { return mFaction; }

private:
    // Arms the timer at the earliest rent end after `after`.
    void _updateTimer(int64_t after);
    String _timerTag() const;

    CampaignFaction& mOwner;
    std::map<uint32_t, std::vector<std::unique_ptr<Reinforcement>>> mReinforcements;
    gameAPI::Unit::Faction mFaction = gameAPI::Unit::Faction::Num;
};

} // namespace campaign_faction::api
