// The least of the commander model the player profile reads: one commander's
// kind, uid, tier and level read from the owner's state, its power, and the
// process-wide uid counter. Main thread only; a commander is a plain value.
#pragma once

#include "sources/Context/Protocol/Proto/commanders.pb.h"

#include <cstdint>

namespace gameAPI {

class Commander {
public:
    static constexpr uint32_t UID_INVALID = 0;
    // The 40 commander kinds, by their protocol number minus one.
    enum class Name : int { Num = 40 };
    enum class Tier : int { Num = 5 };

    // Reads a protocol commander; false, after a report, for an unknown kind
    // or tier or a uid of 0.
    bool load(const proto_vantor::Commander& message);

    Name getName() const { return mName; }
    uint32_t getUID() const { return mUID; }
    Tier getTier() const { return mTier; }
    uint32_t getLevel() const { return mLevel; }
    bool isLocked() const { return mIsLocked; }

    // The power at a level and tier; level 0 with a tier above 114 asks for
    // the commander's own. A stand-in of the commanders' power: it grows with
    // level and tier only.
    uint32_t getPower(uint32_t level, Tier tier) const;

    // Restarts the uid counter at `baseUid`.
    static void initSystem(uint32_t baseUid);
    static uint32_t getLastUID();

    // The protocol's number, one higher; 0 after a report for an invalid name.
    static proto_vantor::CommanderType nameToProto(Name name);

private:
    Name mName = Name::Num;
    uint32_t mUID = UID_INVALID;
    Tier mTier = Tier::Num;
    uint32_t mLevel = 0;
    bool mIsLocked = false;
};

} // namespace gameAPI
