// The A/B-test values the server gives on entering: the battle scale and the
// config test group. Main thread only; the profile owns them.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

namespace proto_vantor {
class OwnerEnterResponse;
}

class PlayerABTest {
public:
    // The profile's values; null without a profile.
    static PlayerABTest* get();

    // False for a null response. A battle scale outside (0.2, 2) is reported
    // and keeps the current one.
    bool load(const proto_vantor::OwnerEnterResponse* response);

    float getBattleScale() const { return mBattleScale; }
    const String& getConfigTestGroup() const { return mConfigTestGroup; }

private:
    float mBattleScale = 1.0f;
    String mConfigTestGroup;
};
