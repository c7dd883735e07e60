#include "VantorApp/services/consent/ConsentServiceOskra.h"
#include "platform/kit/clock.h"
#include "platform/kit/run_loop.h"
#include "platform/reachability/reachability.h"
#include "platform/sdk/sdk.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using test_support::logs;

class ConsentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        mService =
            ConsentServiceOskra::create("oskra_gdpr.html", true, {"1", "secret", "api-key", "notice01"});
    }
    void TearDown() override {
        mService.reset();
        platform::testing::resetAll();
    }
    void start() {
        mService->init([this] {
            ++mCompletions;
            mCompletedOnMain = kit::RunLoop::main().isMainThread();
        });
    }
    bool consentOps(const std::string& op) {
        for (const sdk::Call& call : sdk::Recorder::calls("consent")) {
            if (call.op == op) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<ConsentServiceOskra> mService;
    int mCompletions = 0;
    bool mCompletedOnMain = false;
};

TEST_F(ConsentServiceTest, NoInternetSkipsThePlatformAndCompletesAfterAFifthOfASecond) {
    reach::testing::setFlags(0);
    start();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(logs().contains("No internet so skip TCF initialization"));
    EXPECT_EQ(mCompletions, 0);
    kit::RunLoop::main().runFor(0.19);
    EXPECT_EQ(mCompletions, 0);
    kit::RunLoop::main().runFor(0.02);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(mCompletions, 1);
    EXPECT_FALSE(consentOps("setUp"));
}

TEST_F(ConsentServiceTest, TrackingDeniedCompletesWhenThePlatformIsReady) {
    sdk::tracking::testing::answer(2);
    sdk::consentplatform::testing::flags({{0, true}, {1, true}, {2, true}});
    start();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(logs().contains("ATT result: Not granged (2)"));
    EXPECT_FALSE(consentOps("showNotice"));
    EXPECT_EQ(mCompletions, 1);
    EXPECT_TRUE(mService->getFlagValue(0));
    EXPECT_FALSE(mService->getFlagValue(4)) << "flag 4 needs tracking authorized";
}

TEST_F(ConsentServiceTest, TrackingAuthorizedShowsTheNoticeAndWaitsForTheStatus) {
    sdk::tracking::testing::answer(3);
    sdk::consentplatform::testing::flags({{0, true}});
    start();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(logs().contains("ATT result: Granted"));
    EXPECT_TRUE(consentOps("showNotice"));
    EXPECT_EQ(mCompletions, 0) << "ready alone does not settle an authorized player";
    EXPECT_FALSE(mService->getFlagValue(4));
}

TEST_F(ConsentServiceTest, StatusCompletesOnceOnTheMainThreadEvenFromAFrameworkThread) {
    sdk::tracking::testing::answer(3);
    sdk::consentplatform::testing::consentStatus(1);
    sdk::consentplatform::testing::flags({{0, true}});
    sdk::testing::deliverOnFrameworkThread(true);
    start();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(mCompletions, 1);
    EXPECT_TRUE(mCompletedOnMain);
    EXPECT_TRUE(mService->getFlagValue(4));

    ConsentServiceOskraDelegate().didReceiveConsentStatus(1);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(mCompletions, 1);
}

TEST_F(ConsentServiceTest, PlatformErrorCompletesTheStep) {
    sdk::tracking::testing::answer(3);
    sdk::consentplatform::testing::errorDuringInit("set-up failed");
    logs().expectLog("Consent platform error: set-up failed");
    start();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(mCompletions, 1);
}

TEST_F(ConsentServiceTest, AgreementErrorIsLoggedAndTheTrackingStepFollows) {
    sdk::partner::testing::agreementError("no partner");
    logs().expectLog("Partner agreement failed: no partner");
    start();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(sdk::Recorder::calls("tracking").size(), 1u);
    EXPECT_EQ(mCompletions, 1);
}

TEST_F(ConsentServiceTest, FlagsReadThePlatformAndUnknownFlagsAreRefused) {
    sdk::consentplatform::testing::flags({{0, false}, {1, true}, {2, false}});
    EXPECT_FALSE(mService->getFlagValue(0));
    EXPECT_TRUE(mService->getFlagValue(1));
    EXPECT_FALSE(mService->getFlagValue(2));
    EXPECT_TRUE(mService->getFlagValue(3));
    sdk::partner::testing::setAgreementAccepted(false);
    EXPECT_FALSE(mService->getFlagValue(3));
    logs().expectLog("Error: Unknown consent flag: 9");
    EXPECT_FALSE(mService->getFlagValue(9));
    sdk::consentplatform::testing::enabledVendors({"vendor-ads"});
    EXPECT_EQ(mService->getEnabledVendorsIds(), std::set<std::string>{"vendor-ads"});
}

} // namespace
