// The units' member of the summon family: prices, pack sizes, room checks and
// server requests of the five shared ways, the summons by dog tags, the summon
// volumes turned into a chosen unit, the summon faction that rotates on a
// timer or is changed for a price, and the summon marker. Main thread only;
// owned by the units feature.
#pragma once

#include "sources/CommonApi/Summon/InventorySummonLogic.h"
#include "sources/Tools/VantorTimer.h"

#include <cstdint>
#include <memory>

namespace proto_vantor {
class Summon;
} // namespace proto_vantor

namespace units_logic::api {

class UnitSummonLogic : public gameAPI::InventorySummonLogic {
public:
    UnitSummonLogic();

    // The root of "units_summon".
    plist::Elem getPricesConfig() const override;
    // Folders: one per unit, never discounted. Gold: "summon_price_by_count.<n>"
    // less the accelerator's unit summon bonus, rounded up; empty when missing.
    gameAPI::Resources getPrice(bool byFolders, PackSize pack) const override;
    // Ten: the folders owned when 2..10, else 10.
    uint32_t getPackCount(PackSize pack) const override;

    // False, with no timer, when the message's faction is not a game faction.
    bool load(const proto_vantor::Summon& message);

    gameAPI::Unit::Faction getCurrentFaction() const { return mFaction; }
    int64_t getFactionChangeTime() const { return mFactionChangeTime; }
    uint32_t getChangeFactionTimeLeft() const;
    static gameAPI::Resources getChangeFactionPrice();
    // Only a playable faction other than the current one, for a covered price.
    bool canChangeFactionalSummonCurrentFaction(gameAPI::Unit::Faction faction) const;
    bool changeFactionalSummonCurrentFaction(gameAPI::Unit::Faction faction);

    // Dog tags per unit of a tier: rare and epic only.
    static gameAPI::ResourceInfo getDogTagsSummonPrice(gameAPI::Unit::Tier tier);
    ResultCode checkSummonByDogTags(gameAPI::Unit::Tier tier, uint32_t count) const;
    // Whether the request was started.
    bool summonByDogTags(gameAPI::Unit::Tier tier, uint32_t count, Callback callback);
    ResultCode checkSummonVolume(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier) const;
    // Makes the unit at once; no request.
    bool applySummonVolume(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier, Callback callback);

    // Stores now as the marker's seen time, in the player save too.
    void setMarkerSeen();
    // Once the marker show period has passed since it was seen.
    bool isMarkerActive() const;

protected:
    bool _hasRoom(uint32_t count) const override;
    void _commonSummon(bool byFolders, uint32_t count, Callback callback) override;
    void _factionalSummon(uint32_t count, Callback callback) override;
    void _freeSummon(uint32_t count, Callback callback) override;
    void _summonByPoints(uint32_t count, Callback callback) override;
    void _specialOfferSummon(Callback callback) override;

private:
    template <class Response> static void onSummoned(const Response* response, const Callback& callback);
    static void onUnitsSummoned(const std::vector<std::shared_ptr<gameAPI::Unit>>& units);
    void _onTimeToChangeFactionSummonFaction();
    void armFactionTimer();

    gameAPI::Unit::Faction mFaction = gameAPI::Unit::Faction::Num;
    int64_t mFactionChangeTime = 0;
    Timer::Owner mFactionTimer;
    int64_t mMarkerSeenTime = 0;
    int64_t mMarkerShowPeriod = 0;
};

// Dog tags one unit summoned by dog tags costs, as the texts show it
// ("dog_tags_count_for_summon", 60 without it); never reported.
int getDogTagsForSummon();

} // namespace units_logic::api
