#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "VantorApp/services/SocialServiceDefault.h"
#include "platform/sdk/sdk.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

namespace {

struct FlagsConsent : ConsentService {
    FlagsConsent(bool required, bool personalized) : mRequired(required), mPersonalized(personalized) {}
    void init(std::function<void()> onSettled) override { onSettled(); }
    void showPreferences() override {}
    bool getFlagValue(int32_t flag) override { return flag == 0 ? mRequired : flag == 2 && mPersonalized; }
    std::set<std::string> getEnabledVendorsIds() override { return {}; }
    bool mRequired, mPersonalized;
};

bool trackingTouched() {
    for (const sdk::Call& call : sdk::Recorder::calls("social")) {
        if (call.op == "setAdvertiserTracking") {
            return true;
        }
    }
    return false;
}

TEST(SocialServiceDefaultTest, TrackingFollowsConsentOnlyWhenRequiredAndActionsAreRefused) {
    platform::testing::resetAll();
    {
        AnalyticsCenter center({}, nullptr, std::make_unique<FlagsConsent>(true, false), {}, nullptr);
        auto service = SocialServiceDefault::create();
        service->setup(nullptr, {});
        EXPECT_EQ(sdk::Recorder::calls("social").back(),
                  (sdk::Call{"social", "setAdvertiserTracking", {"false"}}));
        EXPECT_FALSE(service->login());
        EXPECT_FALSE(service->logout());
        EXPECT_FALSE(service->share("content", "hi"));
    }
    platform::testing::resetAll();
    {
        AnalyticsCenter center({}, nullptr, std::make_unique<FlagsConsent>(false, true), {}, nullptr);
        SocialServiceDefault::create()->setup(nullptr, {});
        EXPECT_FALSE(trackingTouched());
    }
    platform::testing::resetAll();
}

} // namespace
