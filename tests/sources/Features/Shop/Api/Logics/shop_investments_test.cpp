// The investment contracts in a loaded Shop: the owner's contracts with the
// reported entries, the end time a purchase extends or starts, failures and
// restores that change nothing, and the purchase start.
#include "sources/Features/Shop/Api/Logics/ShopInvestments.h"

#include "TolmarEngine/native/common/game_center.h"
#include "sources/Context/Protocol/Proto/investments.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_investments_test {
namespace {

using shop::api::ShopInvestments;
using Contract = ShopInvestments::ContractType;
using gameAPI::resource::Type;
using shop_test::kNow;
using test_support::logs;

constexpr int64_t kDay = 86400;

int gBought = 0;
void onBought() {
    ++gBought;
}

class ContractsTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gBought = 0;
        ShopContextTest::SetUp();
        sell({"contract_simple", "contract_super"});
        platform::install::startPurchase(
            [](const char*, const char*, platform::PurchaseCallback) { return true; });
        game_center::loggedInStatusChanged(true, false);
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) {
            collectedGold.push_back(reward.getResources().getAmount(Type::Gold));
        });
        event::regHandler<game_event::Id::ContractBought, onBought>();
    }
    void TearDown() override {
        event::unregHandler<game_event::Id::ContractBought, onBought>();
        gameAPI::Reward::setCollector(nullptr);
        ShopContextTest::TearDown();
    }

    // The simple contract ending at `finish`, 30 days long, giving 50 gold.
    static void addContract(proto_vantor::Investments* investments, int type, const char* product,
                            int64_t finish) {
        proto_vantor::Contract* contract = investments->add_contracts();
        contract->set_contract_type(proto_vantor::ContractType(type));
        contract->set_purchase_key(product);
        contract->set_finish_timestamp(static_cast<uint32_t>(finish));
        contract->set_duration(static_cast<uint32_t>(30 * kDay));
        proto_vantor::rewards::RewardItem* item = contract->mutable_instant_rewards()->add_reward_items();
        item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
        item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
        item->mutable_resource_info()->set_amount(50);
    }

    ShopInvestments& enterWithSimple(int64_t finish) {
        proto_vantor::OwnerEnterResponse owner;
        addContract(owner.mutable_investments(), 1, "contract_simple", finish);
        enter(owner);
        return *ShopInvestments::get();
    }

    std::vector<uint64_t> collectedGold;
};

TEST_F(ContractsTest, APurchaseExtendsARunningContractOrStartsAnEndedOne) {
    struct Case {
        const char* name;
        int64_t finish;
        int64_t after;
    };
    const Case cases[] = {
        {"three days left", kNow + 3 * kDay, kNow + 33 * kDay},
        {"ended yesterday", kNow - kDay, kNow + 30 * kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBought = 0;
        collectedGold.clear();
        ShopInvestments& contracts = enterWithSimple(c.finish);
        EXPECT_EQ(contracts.isActive(Contract::Simple), c.finish > kNow);
        storeAnswer("contract_simple", purchase::Response::KindBought);
        EXPECT_EQ(contracts.getSecondsLeft(Contract::Simple), static_cast<uint32_t>(c.after - kNow));
        EXPECT_EQ(collectedGold, (std::vector<uint64_t>{50}));
        EXPECT_EQ(gBought, 1);
    }
}

TEST_F(ContractsTest, AFailureOrARestoreChangesNoTimeAndAnswersFalse) {
    ShopInvestments& contracts = enterWithSimple(kNow + 3 * kDay);
    std::vector<std::pair<bool, bool>> answers;
    ASSERT_TRUE(contracts.buy(Contract::Simple, [&](bool ok, const gameAPI::Reward& reward) {
        answers.emplace_back(ok, reward.isEmpty());
    }));
    storeAnswer("contract_simple", purchase::Response::KindFailed);
    storeAnswer("contract_simple", purchase::Response::KindRestored);
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(contracts.getSecondsLeft(Contract::Simple), static_cast<uint32_t>(3 * kDay));
    EXPECT_TRUE(collectedGold.empty());
    EXPECT_EQ(gBought, 0);
}

TEST_F(ContractsTest, UnknownTypesAreSkippedAndAnEmptyProductIsKept) {
    proto_vantor::OwnerEnterResponse owner;
    addContract(owner.mutable_investments(), 3, "nobody_sells", kNow + kDay);
    addContract(owner.mutable_investments(), 2, "", kNow + kDay);
    logs().expectLog("!\"Invalid \" \"ContractType\" \" enum value!!!\"");
    logs().expectLog("!c.itemId.empty()");
    enter(owner);
    ShopInvestments& contracts = *ShopInvestments::get();
    EXPECT_TRUE(contracts.isActive(Contract::Super));
    EXPECT_FALSE(contracts.isActive(Contract::Simple));
    EXPECT_EQ(contracts.getItemId(Contract::Simple), String());
    storeAnswer("nobody_sells", purchase::Response::KindBought);
    EXPECT_TRUE(collectedGold.empty());
}

TEST_F(ContractsTest, ABusyOrRefusedStartLeavesTheContractsIdle) {
    ShopInvestments& contracts = enterWithSimple(kNow);
    int answers = 0;
    platform::install::getNetworkStatus([] { return 0; });
    logs().expectLog("!\"Can not purchase item!\"");
    EXPECT_FALSE(contracts.buy(Contract::Simple, [&](bool, const gameAPI::Reward&) { ++answers; }));
    platform::install::getNetworkStatus([] { return 1; });
    ASSERT_TRUE(contracts.buy(Contract::Simple, [&](bool, const gameAPI::Reward&) { ++answers; }));
    logs().expectLog("!\"Fail to \" \"!isPurchasing()\"\" !!!\"");
    EXPECT_FALSE(contracts.buy(Contract::Simple, nullptr));
    storeAnswer("contract_simple", purchase::Response::KindBought);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(collectedGold, (std::vector<uint64_t>{50}));
}

} // namespace
} // namespace shop_investments_test
