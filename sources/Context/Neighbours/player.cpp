#include "sources/Context/Neighbours/player.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"

namespace {

uint32_t gProfilesMade = 0;
int gLiveProfiles = 0;
int gLiveSaves = 0;
bool gProfileLoadResult = true;

} // namespace

PlayerProfile::PlayerProfile() : mSerial(++gProfilesMade) {
    ++gLiveProfiles;
}

PlayerProfile::~PlayerProfile() {
    --gLiveProfiles;
}

bool PlayerProfile::load(const proto_vantor::OwnerEnterResponse&) {
    mIsLoaded = gProfileLoadResult;
    return mIsLoaded;
}

PlayerSave::PlayerSave() {
    ++gLiveSaves;
}

PlayerSave::~PlayerSave() {
    --gLiveSaves;
}

namespace player_testing {
void setProfileLoadResult(bool result) {
    gProfileLoadResult = result;
}
int liveProfiles() {
    return gLiveProfiles;
}
int liveSaves() {
    return gLiveSaves;
}
} // namespace player_testing
