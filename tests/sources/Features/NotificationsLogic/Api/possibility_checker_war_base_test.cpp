// The possibility checker over the typical base: fast rewards left, the
// extra-builder offer not seen and its builder to collect, and the no-ads
// offer running and not seen.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace possibility_checker_war_base_test {

using war_base::api::BuildersLogic;
using war_base_test::kNow;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

class PossibilityCheckerWarBase : public war_base_test::WarBaseTest {
protected:
    void SetUp() override {
        war_base_test::WarBaseTest::SetUp();
        auto response =
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_base_typical.textproto");
        response.mutable_ad_disabled_offer()->set_end_timestamp(static_cast<uint32_t>(kNow + 3600));
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
    }
    static void offerBuilder(const char* text) {
        proto_vantor::ExtraBuilderOffer offer;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &offer));
        ASSERT_TRUE(BuildersLogic::get()->load(&offer));
    }
};

TEST_F(PossibilityCheckerWarBase, TheBuilderOfferIsNewUntilSeenAndItsBuilderWaitsWhileCollectable) {
    const struct {
        const char* offer;
        bool isNew, collectable;
    } cases[] = {
        {"", false, false},
        {"is_visible: true", true, false},
        {"is_visible: true is_can_collect: true", false, true},
        {"is_visible: true is_can_collect: true is_collected: true", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        ASSERT_NO_FATAL_FAILURE(offerBuilder(c.offer));
        EXPECT_EQ(check(74), c.isNew);
        EXPECT_EQ(check(75), c.collectable);
    }
    ASSERT_NO_FATAL_FAILURE(offerBuilder("is_visible: true"));
    BuildersLogic::get()->markSeen();
    EXPECT_FALSE(check(74));
}

TEST_F(PossibilityCheckerWarBase, TheNoAdsOfferLightsWhileItRunsUnseen) {
    EXPECT_TRUE(check(76));
    GSProtocol::testing::setServerTime(kNow + 3600);
    EXPECT_FALSE(check(76)) << "ended";
    GSProtocol::testing::setServerTime(kNow);
    war_base::api::getDisableAdsLogic()->markSeen();
    EXPECT_FALSE(check(76));
}

TEST_F(PossibilityCheckerWarBase, FastRewardsLightWhileClaimsAreLeftToday) {
    // Claimed once of three.
    EXPECT_TRUE(check(0));
    war_base::api::FastRewardsLogic& fast = *war_base::api::FastRewardsLogic::get();
    proto_vantor::DailyCounter counter;
    counter.set_count(3);
    counter.set_update_at(static_cast<uint32_t>(kNow + 3600));
    ASSERT_TRUE(fast.load(&counter));
    EXPECT_FALSE(check(0)) << "all taken";
    counter.set_count(0);
    ASSERT_TRUE(fast.load(&counter));
    EXPECT_TRUE(check(0));
}

} // namespace possibility_checker_war_base_test
