// The player's profile, taken from an owner enter, and the player's local
// save. The context makes and deletes both. Main thread only; the context
// owns the objects.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"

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

// The player's local values as one dictionary, kept in memory. Keys are
// '.'-separated paths under the root, or under the root's child dictionary
// `node` when that is not empty.
class PlayerSave {
public:
    PlayerSave();
    ~PlayerSave();
    PlayerSave(const PlayerSave&) = delete;
    PlayerSave& operator=(const PlayerSave&) = delete;

    // The one save; null (with a report) when there is none.
    static PlayerSave* get();

    // Invalid when absent.
    plist::Elem getElement(const char* key, const char* node) const;
    // Puts `element` (the save takes it; it is named as the key's last part)
    // at the key, making the node and the dictionaries on the way and
    // replacing what was there; marks the save changed. Invalid, with the
    // element deleted, for an empty key.
    plist::Elem addElement(const char* key, const char* node, plist::Element* element);
    // Removes the element at the key, if any, and marks the save changed.
    void removeElement(const char* key, const char* node);
    // Writes the changes now, if there are any.
    void save();

    // Changes not yet written.
    unsigned getChangeCount() const { return mChanges; }
    // Times save found changes to write.
    unsigned getWriteCount() const { return mWrites; }

private:
    void _onChanged() { ++mChanges; }

    plist::Element* mRoot;
    unsigned mChanges = 0;
    unsigned mWrites = 0;
};

namespace player_testing {
// The result the next profile loads give; true at start.
void setProfileLoadResult(bool result);
// Profiles and saves alive now.
int liveProfiles();
int liveSaves();
} // namespace player_testing
