// The player's profile, taken from an owner enter, and the player's local
// save. The context makes and deletes both. Main thread only; the context
// owns the objects.
#pragma once

#include <cstdint>

namespace proto_vantor {
class OwnerEnterResponse;
}

class PlayerProfile {
public:
    PlayerProfile();
    ~PlayerProfile();
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // False when the profile block cannot be taken.
    bool load(const proto_vantor::OwnerEnterResponse& response);
    bool isLoaded() const { return mIsLoaded; }
    // Counts profiles made in this process, so a replaced one is told apart.
    uint32_t serial() const { return mSerial; }

private:
    uint32_t mSerial;
    bool mIsLoaded = false;
};

class PlayerSave {
public:
    PlayerSave();
    ~PlayerSave();
    PlayerSave(const PlayerSave&) = delete;
    PlayerSave& operator=(const PlayerSave&) = delete;
};

namespace player_testing {
// The result the next profile loads give; true at start.
void setProfileLoadResult(bool result);
// Profiles and saves alive now.
int liveProfiles();
int liveSaves();
} // namespace player_testing
