// The player's account data the profile loads from the owner enter (id, name,
// country, server, avatar, buyer state, purchase sum, days in game, debug flag
// and creation time), the display-name rule with its stable short id, and the
// purchases that make the player a buyer. Main thread only; the profile owns
// it, and getDisplayName's text stays the module's until its next call.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>

namespace proto_vantor {
class PlayerInfo;
} // namespace proto_vantor

class PlayerAccount : public event::SmartListener {
public:
    // The platform game service's player name, empty when signed out.
    using GameServiceNameSource = const char* (*)();

    static constexpr const char* kSaveNode = "player_account";
    static constexpr const char* kShortIdKey = "def_name_id";

    // Takes the short id from the player save, drawing and storing a new one
    // when there is none.
    PlayerAccount();
    ~PlayerAccount() override;

    // Installed by the game account at its start; null removes it.
    static void setGameServiceNameSource(GameServiceNameSource source);

    // Copies the fields and follows finished purchases from now on; always
    // true.
    bool load(const proto_vantor::PlayerInfo& info);

    // The name; else the game service's player name; else the localized
    // recruit title and the short id.
    const char* getDisplayName() const;
    // Sends event 159 when the name changes; null is refused.
    void setName(const char* name);
    // Sends event 160.
    void setAvatarNum(int32_t avatarNum);

    const String& getAccountId() const { return mAccountId; }
    const String& getName() const { return mName; }
    const String& getCountry() const { return mCountry; }
    const String& getServer() const { return mServer; }
    const String& getShortId() const { return mShortId; }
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
    String mShortId;
    bool mIsDebug = false;
    uint64_t mCreationTime = 0;
};
