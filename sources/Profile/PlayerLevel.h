// The least of the player's level the profile loads from the owner enter:
// the level (the experience is the profile's "player_exp" resource). Main
// thread only; the profile owns it.
#pragma once

#include "sources/Context/Protocol/Proto/player_profile.pb.h"

#include <cstdint>

class PlayerLevel {
public:
    // Always true.
    bool load(const proto_vantor::PlayerLevel& message);

    uint32_t getLevel() const { return mLevel; }

private:
    uint32_t mLevel = 0;
};
