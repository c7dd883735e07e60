// The least of the player's account data the profile loads from the owner
// enter: id, name, country, server, avatar number, buyer state, purchase sum,
// days in game, debug flag and creation time. Main thread only; the profile
// owns it.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Context/Protocol/Proto/player_profile.pb.h"

#include <cstdint>

class PlayerAccount {
public:
    // Copies the fields; always true.
    bool load(const proto_vantor::PlayerInfo& info);

    const String& getAccountId() const { return mAccountId; }
    const String& getName() const { return mName; }
    const String& getCountry() const { return mCountry; }
    const String& getServer() const { return mServer; }
    int32_t getAvatarNum() const { return mAvatarNum; }
    bool isBuyer() const { return mIsBuyer; }
    double getPurchaseSum() const { return mPurchaseSum; }
    uint32_t getDaysInGame() const { return mDaysInGame; }
    bool isDebug() const { return mIsDebug; }
    uint64_t getCreationTime() const { return mCreationTime; }

private:
    int32_t mAvatarNum = 0;
    String mName = "Nomad";
    String mCountry = "RU";
    String mAccountId;
    String mServer = "Local";
    bool mIsBuyer = false;
    double mPurchaseSum = 0;
    uint32_t mDaysInGame = 0;
    bool mIsDebug = false;
    uint64_t mCreationTime = 0;
};
