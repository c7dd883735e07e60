#include "sources/Profile/PlayerABTest.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Profile/PlayerProfile.h"

PlayerABTest* PlayerABTest::get() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? &profile->getABTest() : nullptr;
}

bool PlayerABTest::load(const proto_vantor::OwnerEnterResponse* response) {
    if (!response)
        return false;
    const float scale = response->ab_testing_params().battle_scale();
    if (scale > 0.2f && scale < 2.0f)
        mBattleScale = scale;
    else
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid battle scale!", "%.2f", static_cast<double>(scale));
    mConfigTestGroup = response->segments().config_ab_test_group().c_str();
    return true;
}
