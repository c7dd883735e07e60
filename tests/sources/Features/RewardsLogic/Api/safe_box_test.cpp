// A VIP safe loaded in an entered context: opened when empty and openable,
// refusing rewards once opened, its discount from the account's creation
// with the event at its end, the purchase start that keeps a second buy
// out, and a purchase answered after a restart (or after the discount ended)
// claimed through the saved marker and opened without an action.
#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include "TolmarEngine/ios/services/PurchaseCenter.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "platform/kit/run_loop.h"
#include "platform/store/store.h"
#include "platform/testing/reset_all.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

namespace {

using rewards_logic::api::RewardsLogic;
using rewards_logic::api::SafeBox;
using test_support::checkReport;
using test_support::logs;
using R = gameAPI::resource::Type;

constexpr unsigned kVipConfig = 68;
constexpr int64_t kCreated = 1000000;
constexpr int64_t kDay = 86400;

class SafeBoxTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        RewardsLogic::registerFeature();
        // Level 1 opens daily safes for free; weekly safes have a day's
        // discount after the account's creation.
        game_test::installConfigText(
            kVipConfig,
            "<key>abilities</key><dict><key>daily_quest_vip_reward</key><array><integer>0</integer>"
            "<integer>50</integer></array></dict>"
            "<key>vip_safes</key><dict><key>sale</key><dict><key>weekly_quests</key><array><dict>"
            "<key>available</key><true/><key>duration</key><string>1d</string>"
            "<key>percent</key><integer>40</integer>"
            "<key>discount_purchase_id</key><string>kru_safe_sale</string>"
            "</dict></array></dict></dict>");
        GSProtocol::testing::setServerTime(kCreated + 100);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_info()->set_create_timestamp(kCreated);
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        GSProtocol::testing::setServerTime(kCreated + 100);
        mListener.regEvent<game_event::Id::SafeBoxChanged>([this](int type) { mChanges.push_back(type); });
    }
    void TearDown() override {
        ContextTest::TearDown();
        RewardsLogic::registerFeature(false);
    }

    // A safe of the type with `gold` in it (none: empty).
    static std::unique_ptr<SafeBox> loaded(SafeBox::Type type, uint64_t gold, bool isOpen = false) {
        proto_vantor::rewards::VipSafe message;
        message.set_vip_safe_type(SafeBox::typeToProto(type));
        message.set_is_open(isOpen);
        if (gold != 0) {
            proto_vantor::rewards::RewardItem* item = message.mutable_reward()->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            item->mutable_resource_info()->set_amount(gold);
        }
        auto box = std::make_unique<SafeBox>();
        EXPECT_TRUE(box->load(message));
        return box;
    }
    static uint64_t gold() { return PlayerProfile::get().getResourceAmount(R::Gold); }
    static void setVipLevel(uint32_t level) { vip::api::VipFacts::get()->setLevel(level); }
    static purchase::Response bought(const char* item) {
        purchase::Response response;
        response.kind = purchase::Response::KindBought;
        response.itemName = item;
        return response;
    }

    event::SmartListener mListener;
    std::vector<int> mChanges;
};

TEST_F(SafeBoxTest, AnEmptySafeThatMayOpenIsOpenedAndAnOpenedOneTakesNoMore) {
    setVipLevel(1);
    EXPECT_TRUE(loaded(SafeBox::Type::DailyQuests, 0)->isOpened());
    // Without the ability an empty safe waits for rewards.
    EXPECT_FALSE(loaded(SafeBox::Type::WeeklyQuests, 0)->isOpened());

    std::unique_ptr<SafeBox> box = loaded(SafeBox::Type::DailyQuests, 30);
    EXPECT_FALSE(box->isOpened());
    gameAPI::Reward more;
    more.addItem(gameAPI::RewardItem(R::Gold, 20), false);
    EXPECT_TRUE(box->addReward(more));
    EXPECT_TRUE(box->canOpen());
    EXPECT_TRUE(box->open(true));
    EXPECT_EQ(gold(), 50u);
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    const game_test::RecordedAction action = game_test::describe(batch.actions(0));
    EXPECT_EQ(action.category, 3);
    EXPECT_EQ(action.member, 5);
    EXPECT_EQ(action.fields, "vip_safe_type: 1");

    logs().expectLog(checkReport("!\"Fail to \" \"!mOpened\"\" !!!\""));
    EXPECT_FALSE(box->addReward(more));
    EXPECT_EQ(box->getReward().getNumItems(), 1u);
    logs().expectLog(checkReport("!\"Fail to \" \"canOpen()\"\" !!!\""));
    EXPECT_FALSE(box->open(true));
    EXPECT_EQ(gold(), 50u);
}

TEST_F(SafeBoxTest, TypesOutsideTheFourAreReported) {
    proto_vantor::rewards::VipSafe message;
    message.set_vip_safe_type(proto_vantor::rewards::VipSafeTypes(5));
    SafeBox box;
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    EXPECT_FALSE(box.load(message));
    EXPECT_EQ(box.getType(), SafeBox::Type::Num);
    logs().expectLog(checkReport("!\"Invalid \" \"SafeBox::Type\" \" enum value!!!\""));
    EXPECT_EQ(SafeBox::typeToProto(SafeBox::Type::Num), 0);
    EXPECT_EQ(SafeBox::typeToVipAbility(SafeBox::Type::IdleQuests), vip::api::VipFacts::LevelAbility(17));
}

TEST_F(SafeBoxTest, TheDiscountLastsADayFromTheAccountsCreationAndEndsWithAnEvent) {
    std::unique_ptr<SafeBox> box = loaded(SafeBox::Type::WeeklyQuests, 30);
    EXPECT_TRUE(box->isSaleActive());
    EXPECT_EQ(box->getProductId(), String("kru_safe_sale"));
    EXPECT_EQ(box->getSalePercent(), 40);
    EXPECT_EQ(box->getSaleSecondsLeft(), uint32_t(kDay - 100));
    // A safe without a configured discount sells the regular product.
    EXPECT_EQ(loaded(SafeBox::Type::CampaignQuests, 30)->getProductId(), SafeBox::kProductId);

    GSProtocol::testing::setServerTime(kCreated + kDay);
    for (int i = 0; i < 40; ++i)
        vary::update(0.05f);
    EXPECT_EQ(mChanges, std::vector<int>{1});
    EXPECT_FALSE(box->isSaleActive());
    EXPECT_EQ(box->getProductId(), String("kru_safe"));
    EXPECT_EQ(box->getSaleSecondsLeft(), 0u);
}

TEST_F(SafeBoxTest, ADestroyedOrReloadedSafeLeavesNoDiscountTimerBehind) {
    std::unique_ptr<SafeBox> reloaded = loaded(SafeBox::Type::WeeklyQuests, 30);
    proto_vantor::rewards::VipSafe message;
    message.set_vip_safe_type(SafeBox::typeToProto(SafeBox::Type::WeeklyQuests));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(reloaded->load(message));
    loaded(SafeBox::Type::WeeklyQuests, 30).reset();

    GSProtocol::testing::setServerTime(kCreated + kDay);
    for (int i = 0; i < 40; ++i)
        vary::update(0.05f);
    EXPECT_EQ(mChanges, std::vector<int>{1}) << "only the live safe's latest timer ends the discount";
}

TEST_F(SafeBoxTest, TheStoresStateComesFirstThenABoughtSafeOrAnotherProductIsRefused) {
    std::unique_ptr<SafeBox> box = loaded(SafeBox::Type::CampaignQuests, 30, true);
    EXPECT_TRUE(box->canOpen()) << "bought safes open without the ability";
    EXPECT_EQ(box->checkPurchase(SafeBox::kProductId), gameAPI::Purchasable::NoNetwork);
    platform::install::getNetworkStatus([] { return 1; });
    EXPECT_EQ(box->checkPurchase(SafeBox::kProductId), gameAPI::Purchasable::Error);
    std::unique_ptr<SafeBox> other = loaded(SafeBox::Type::CampaignQuests, 30);
    EXPECT_EQ(other->checkPurchase("kru_other"), gameAPI::Purchasable::Error);
    EXPECT_EQ(other->getBuyError(), gameAPI::Purchasable::NoErrors);
}

// The store stand-in behind the shell's purchase centre, selling the
// discounted safe.
class SafeBoxStore : public SafeBoxTest {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        store::testing::setCatalog({{"kru_safe_sale", "Safe", 1.99, "en_US"}});
        SafeBoxTest::SetUp();
        mCenter = std::make_unique<PurchaseCenter>();
        platform::install::getNetworkStatus([] { return 1; });
        game_center::loggedInStatusChanged(true, false);
        game_test::configDict(2, "items.kru_safe_sale").addString("def_price", "$1.99");
        game_test::sendConfigsApplied({2});
        purchase::requestProductInfoIfNeeded();
        for (int i = 0; i < 60 && !(purchase::isProductInfoReceived() && purchase::getStatus() == 0); ++i) {
            kit::RunLoop::main().runUntilIdle();
            frame();
        }
        ASSERT_TRUE(purchase::isProductInfoReceived());
    }
    void TearDown() override {
        mCenter.reset();
        SafeBoxTest::TearDown();
        platform::testing::resetAll();
    }

    std::unique_ptr<PurchaseCenter> mCenter;
};

TEST_F(SafeBoxStore, ABuyStartsOnTheServerMarksThePurchaseAndKeepsASecondBuyOut) {
    std::unique_ptr<SafeBox> box = loaded(SafeBox::Type::WeeklyQuests, 30);
    std::vector<bool> first, second;
    EXPECT_TRUE(box->buy([&first](bool bought) { first.push_back(bought); }));
    EXPECT_FALSE(box->buy([&second](bool bought) { second.push_back(bought); }));
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_EQ(box->getBuyError(), gameAPI::Purchasable::IsBusy);
    const GSProtocol::RequestHandle start = started("/proto_gs_api/owner/start_buy_vip_safe");
    ASSERT_NE(start, GS_HANDLE_INVALID);
    proto_vantor::StartBuyVipSafeRequest request;
    ASSERT_TRUE(request.ParseFromString(messageOf(start)));
    EXPECT_EQ(request.vip_safe_type(), proto_vantor::rewards::WEEKLY_QUESTS_VIP_SAFE);
    EXPECT_EQ(RewardsLogic::get()->getPurchasingSafe().type, -1) << "marked only once the server knows";
    answer(start, proto_vantor::StartBuyVipSafeResponse());
    for (int i = 0; i < 10 && RewardsLogic::get()->getPurchasingSafe().type < 0; ++i)
        frame();
    // The store's payment is on its way (its queue not run): the safe is
    // marked with the product it started.
    const RewardsLogic::PurchasingSafe marker = RewardsLogic::get()->getPurchasingSafe();
    EXPECT_EQ(marker.type, 1);
    EXPECT_EQ(marker.productId, String("kru_safe_sale"));
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.size() == 1);

    // The store's answer: bought, marker cleared, callback and event once.
    EXPECT_TRUE(box->_processPurchaseResponse(bought("kru_safe_sale")));
    EXPECT_TRUE(box->isBought());
    EXPECT_FALSE(box->isOpened()) << "a purchase of this run opens when the player opens it";
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(mChanges, std::vector<int>{1});
    EXPECT_EQ(RewardsLogic::get()->getPurchasingSafe().type, -1);
}

TEST_F(SafeBoxTest, APurchaseAnsweredAfterARestartIsClaimedThroughTheMarkerAndOpensWithoutAnAction) {
    std::unique_ptr<SafeBox> weekly = loaded(SafeBox::Type::WeeklyQuests, 30);
    std::unique_ptr<SafeBox> daily = loaded(SafeBox::Type::DailyQuests, 10);
    // An answer for no started purchase belongs to no safe.
    EXPECT_FALSE(weekly->_processPurchaseResponse(bought("kru_safe_sale")));

    // The discounted purchase started in the earlier run; the discount has
    // ended since.
    RewardsLogic::get()->setPurchasingSafe(static_cast<int>(SafeBox::Type::WeeklyQuests), "kru_safe_sale");
    GSProtocol::testing::setServerTime(kCreated + 2 * kDay);
    EXPECT_FALSE(daily->_processPurchaseResponse(bought("kru_safe_sale")));
    std::vector<gameAPI::PurchaseInfo> announced;
    mListener.regEvent<game_event::Id::PurchaseSucceeded>(
        [&announced](const gameAPI::PurchaseInfo* info) { announced.push_back(*info); });
    EXPECT_TRUE(weekly->_processPurchaseResponse(bought("kru_safe_sale")));
    EXPECT_TRUE(weekly->isBought());
    EXPECT_TRUE(weekly->isOpened());
    EXPECT_EQ(gold(), 30u);
    EXPECT_EQ(announced, (std::vector<gameAPI::PurchaseInfo>{{8, 1}}));
    EXPECT_EQ(mChanges, std::vector<int>{1});
    EXPECT_EQ(RewardsLogic::get()->getPurchasingSafe().type, -1);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
    // Claimed once.
    EXPECT_FALSE(weekly->_processPurchaseResponse(bought("kru_safe_sale")));
}

} // namespace
