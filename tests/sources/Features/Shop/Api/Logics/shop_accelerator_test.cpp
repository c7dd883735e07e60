// The shop accelerator in a loaded Shop: activation from the profile with the
// renewal and deactivation rules, its bonuses, and store answers for its two
// products.
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace shop_accelerator_test {
namespace {

using shop::api::Shop;
using shop::api::ShopAccelerator;
using Bonus = ShopAccelerator::BonusType;
using Type = ShopAccelerator::SubscriptionType;
using test_support::logs;

using shop_test::kNow;
constexpr int64_t kWeek = 604800;
constexpr int64_t kMonth = 2592000;

int gChanges = 0;
void onChanged() {
    ++gChanges;
}

class AcceleratorTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gChanges = 0;
        ShopContextTest::SetUp();
        plist::Elem bonuses = game_test::configDict(ShopAccelerator::kConfig, "");
        const char* keys[] = {"generator_speed_up", "campaign_stage_reward", "second_campaign_reward",
                              "event_reward",       "idle_quests",           "summon_discount",
                              "shops_discount"};
        for (int index = 0; index < 7; ++index)
            bonuses.addInt(keys[index], 10 + index);
        event::regHandler<game_event::Id::ShopAcceleratorChanged, onChanged>();
    }
    void TearDown() override {
        event::unregHandler<game_event::Id::ShopAcceleratorChanged, onChanged>();
        ShopContextTest::TearDown();
    }

    ShopAccelerator& enterWith(const char* product, int64_t expiry, bool canceled) {
        proto_vantor::OwnerEnterResponse owner;
        proto_vantor::Accelerator* accelerator = owner.mutable_profile()->mutable_accelerator();
        accelerator->set_product_id(product);
        accelerator->set_expiry_timestamp(static_cast<uint32_t>(expiry));
        accelerator->set_is_canceled(canceled);
        enter(owner);
        return *ShopAccelerator::get();
    }
};

TEST_F(AcceleratorTest, TheProfileActivatesRenewsOrLeavesIt) {
    struct Case {
        const char* name;
        const char* product;
        int64_t expiry;
        bool canceled;
        Type type;
        int64_t activeUntil;
        int changes;
    };
    const Case cases[] = {
        {"weekly, expired an hour ago", "kru_booster_weekly099", kNow - 3600, false, Type::Weekly,
         kNow - 3600 + kWeek, 1},
        {"monthly running", "kru_booster_monthly299", kNow + 100000, false, Type::Monthly, kNow + 100000, 1},
        {"canceled and expired", "kru_booster_weekly099", kNow - 3600, true, Type::None, 0, 0},
        {"empty product", "", kNow + 100000, false, Type::None, 0, 0},
        {"no expiry", "kru_booster_weekly099", 0, false, Type::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gChanges = 0;
        ShopAccelerator& accelerator = enterWith(c.product, c.expiry, c.canceled);
        EXPECT_EQ(accelerator.mActiveType, c.type);
        EXPECT_EQ(accelerator.mExpiryTime, c.activeUntil);
        EXPECT_EQ(gChanges, c.changes);
        const bool running = c.type != Type::None;
        for (int bonus = 0; bonus < 7; ++bonus)
            EXPECT_EQ(ShopAccelerator::getBonus(Bonus(bonus)), running ? 10 + bonus : 0) << bonus;
    }
}

TEST_F(AcceleratorTest, ACanceledSubscriptionEndingWithinThreeHoursIsSwitchedOffByATimer) {
    struct Case {
        int64_t left;
        bool canceled;
        bool timer;
    };
    for (const Case& c : {Case{10799, true, true}, Case{10800, true, false}, Case{60, false, false}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(enterWith("kru_booster_weekly099", kNow + c.left, c.canceled).isDeactivationPending(),
                  c.timer);
    }

    ShopAccelerator& ending = enterWith("kru_booster_weekly099", kNow + 1, true);
    gChanges = 0;
    runFor(0.9f);
    EXPECT_EQ(ending.mActiveType, Type::Weekly);
    runFor(0.2f);
    EXPECT_EQ(ending.mActiveType, Type::None);
    EXPECT_EQ(ShopAccelerator::getBonus(Bonus::GeneratorsSpeed), 0);
    EXPECT_EQ(gChanges, 1);
    EXPECT_TRUE(logs().contains("Time is up, accelerator deactivated!"));
}

TEST_F(AcceleratorTest, AnIdleStoreAnswerActivatesThatProductAndTheRunningOneRefusesAll) {
    ShopAccelerator& accelerator = enterWith("", 0, false);
    EXPECT_EQ(accelerator.checkPurchase(String("kru_booster_weekly099")), gameAPI::Purchasable::NoErrors);
    storeAnswer("kru_booster_monthly299", purchase::Response::KindBought);
    EXPECT_EQ(accelerator.mActiveType, Type::Monthly);
    EXPECT_EQ(accelerator.mExpiryTime, kNow + kMonth);
    EXPECT_EQ(gChanges, 1);
    EXPECT_EQ(accelerator.checkPurchase(String("kru_booster_weekly099")), gameAPI::Purchasable::Error);
    EXPECT_EQ(accelerator.checkPurchase(String("anything")), gameAPI::Purchasable::Error);
    gameAPI::PurchaseInfo info;
    EXPECT_TRUE(accelerator.getPurchaseInfo(String("kru_booster_weekly099"), info));
    EXPECT_EQ(info, (gameAPI::PurchaseInfo{1, 0}));
    EXPECT_FALSE(accelerator.getPurchaseInfo(String("kru_safe"), info));
}

TEST_F(AcceleratorTest, NamesAndInvalidValuesAreReported) {
    EXPECT_STREQ(ShopAccelerator::bonusTypeToString(Bonus::ShopBySoftPrice), "shop_by_soft_price");
    EXPECT_EQ(ShopAccelerator::getBonus(Bonus::GeneratorsSpeed), 0) << "no Shop";
    logs().expectLog(test_support::checkReport("!\"Invalid \" \"BonusType\" \" enum value!!!\""));
    EXPECT_STREQ(ShopAccelerator::bonusTypeToString(Bonus(7)), "");
    EXPECT_TRUE(logs().contains("value '7'"));
    logs().expectLog(test_support::checkReport("!\"Invalid \" \"SubscriptionType\" \" name!\""));
    EXPECT_EQ(ShopAccelerator::stringToSubscriptionType(String("kru_safe")), Type::None);
    EXPECT_EQ(ShopAccelerator::findTypeByProductId(String("kru_booster_monthly299")), Type::Monthly);
    logs().expectLog(test_support::checkReport("!\"Invalid \" \"SubscriptionType\" \" enum value!!!\""));
    EXPECT_TRUE(ShopAccelerator::getProductId(Type::None).empty());
    EXPECT_STREQ(ShopAccelerator::getProductId(Type::Weekly).data(), "kru_booster_weekly099");
}

TEST_F(AcceleratorTest, TheBundleConfigCarriesEveryBonus) {
    ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(ShopAccelerator::kConfig, "shop_accelerator"));
    // Unexpected reports ("elem.isValid()") fail the test through the log sink.
    for (int type = 0; type < static_cast<int>(Bonus::Num); ++type)
        EXPECT_GT(ShopAccelerator::readBonusFromConfig(Bonus(type)), 0u) << type;
}

} // namespace
} // namespace shop_accelerator_test
