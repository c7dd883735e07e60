// What a unit and a commander are known by: kind, uid, tier, level and lock,
// and the pair of uid counters (main and temporary) that number each kind's
// new cards. Main thread only. The members are defined in
// card_identity_impl.h, instantiated by the card classes' sources.
#pragma once

#include <cstdint>

namespace gameAPI {

// How a card's reports name its uid member and its tier's level bound.
struct CardReportTexts {
    const char* uidField;
    const char* levelBound;
};

template <typename NameT, typename TierT, const CardReportTexts& kTexts> class CardIdentity {
public:
    using Name = NameT;
    using Tier = TierT;

    static constexpr uint32_t UID_INVALID = 0;
    static constexpr uint32_t UID_MIN = 1;
    static constexpr uint32_t UID_MAX = 2147483647;

    Name getName() const { return mName; }
    uint32_t getUID() const { return mUID; }
    Tier getTier() const { return mTier; }
    uint32_t getLevel() const { return mLevel; }
    bool isLocked() const { return mIsLocked; }

    // A fresh card takes a kind, a tier, a level and the next uid of the main
    // or the temporary counter; only a real card's level is checked.
    bool init(Name name, Tier tier, uint32_t level, bool temporary);

    // These need a valid uid; without one they report and answer false.
    bool setTier(Tier tier);
    bool setLevel(uint32_t newLevel);
    bool setLocked(bool locked);

    // 100 up to "epic", then 20 more per tier; 0 after a report when invalid.
    static uint32_t cfg_MaxLevel(Tier tier);
    // The uid the main or the temporary counter gives next.
    static uint32_t getLastUID(bool temporary);

protected:
    // Restarts both counters at `baseUid` (0 leaves them uninitialised).
    static void restartUIDs(uint32_t baseUid);
    // Moves both counters past a uid the server gave.
    static void raiseUIDsPast(uint32_t uid);

    // Reports a card that has a uid already.
    bool checkFresh() const;
    // Reports a uid outside UID_MIN..UID_MAX.
    static bool checkNewUID(uint32_t uid);
    bool hasValidUID() const;
    void setIdentity(Name name, uint32_t uid, Tier tier, uint32_t level, bool locked);

    Name mName = Name::Num;
    uint32_t mUID = UID_INVALID;
    Tier mTier = Tier::Num;
    uint32_t mLevel = 0;
    bool mIsLocked = false;

private:
    // 0 after a report while the counters are uninitialised.
    static uint32_t nextUID(bool temporary);

    struct Counters {
        uint32_t main = 0;
        uint32_t temporary = 0;
    };
    static inline Counters sCounters;
};

} // namespace gameAPI
