// The units' rising logic: which units can rise a tier, on which donors, the
// checked rises themselves, and the auto-rise plan rebuilt whenever units
// change. Main thread only; owned by the units feature, which also keeps the
// returned lists.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <vector>

namespace units_logic::api {

class UnitRisingLogic {
public:
    // One entry of "units_fuse_settings", keyed by the tier risen from.
    struct FuseSettings {
        gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Num;
        uint32_t count = 0;
        bool isSameUnits = false;
        bool isSameFaction = true;
        // Auto-rise only: the highest donor level; 0 for none.
        uint32_t autoFuseMaxLevel = 0;
    };
    // What one unit needs; the defaults when it cannot rise.
    struct DonorsRequirement {
        gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
        gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Num;
        uint32_t count = 0;
        gameAPI::Unit::Name name = gameAPI::Unit::Name::Num;
    };
    struct AutoRiseInfo {
        uint32_t target = 0;
        std::vector<uint32_t> donors;

        bool operator==(const AutoRiseInfo&) const = default;
    };

    static gameAPI::Unit::Tier getMinRisableTier() { return gameAPI::Unit::Tier::Rare; }
    // False for the last tier, a tier without an entry, or an invalid entry (reported).
    static bool getFuseSettings(gameAPI::Unit::Tier tier, FuseSettings& settings);
    static DonorsRequirement getDonorsRequirement(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier);

    // Owned and below its name's highest tier: a common unit too, which
    // promotes others as a donor.
    bool canRiseTier(uint32_t uid) const;
    // Owned, above tier 0 and below its name's highest tier.
    bool isRisable(uint32_t uid) const;
    // The other owned units, locked ones too, that meet the requirement.
    std::vector<uint32_t> getDonorCandidates(uint32_t uid) const;
    // 0: cannot rise; 1: can; 2: only once locked candidates are unlocked.
    uint32_t getRiseState(uint32_t uid) const;
    bool canRise(uint32_t uid, const std::vector<uint32_t>& donorUids) const;
    // Every entry can rise and no uid appears twice across the entries.
    bool canRise(const std::vector<AutoRiseInfo>& infos) const;
    // Refused with a report when canRise is false; a list also when one uid
    // appears in two entries. Donors are refunded and removed; event 179
    // carries the uid, or 0 after a list.
    bool rise(uint32_t uid, const std::vector<uint32_t>& donorUids);
    bool rise(const std::vector<AutoRiseInfo>& infos);

    // Rebuilds the auto-rise plan.
    void collectUnitsForAutoRise();
    const std::vector<AutoRiseInfo>& getAutoRiseInfos() const { return mAutoRiseInfos; }
    // How often the plan was rebuilt.
    uint32_t getCollectCount() const { return mCollectCount; }

private:
    void _rise(uint32_t uid, const std::vector<uint32_t>& donorUids);
    // After rises were applied: the flush, the quests, the flag, the caches
    // and event 179 with `payload` (the uid, 0 after a list).
    static void risesApplied(uint32_t rises, uint32_t payload);

    std::vector<AutoRiseInfo> mAutoRiseInfos;
    uint32_t mCollectCount = 0;
};

} // namespace units_logic::api
