// The gold packs in a loaded Shop: the config's packs with the owner's
// bonuses, the bonus used up by a purchase, claims of answers while idle,
// restored answers, and refused or busy starts.
#include "sources/Features/Shop/Api/Logics/ShopGoldPacks.h"

#include "TolmarEngine/native/common/game_center.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace shop_gold_packs_test {
namespace {

using gameAPI::resource::Type;
using shop::api::ShopGoldPacks;
using test_support::logs;

struct Store {
    std::vector<std::string> payments;
    bool starts = true;
};
Store gStore;

class GoldPacksTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gStore = Store();
        ShopContextTest::SetUp();
        sell({"gold_s", "gold_m"});
        platform::install::startPurchase([](const char* product, const char*, platform::PurchaseCallback) {
            gStore.payments.emplace_back(product);
            return gStore.starts;
        });
        game_center::loggedInStatusChanged(true, false);
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        ShopContextTest::TearDown();
    }

    // Config "shop_gold" with (purchase_key, gold, vip_points) entries.
    static void configure(std::initializer_list<std::tuple<const char*, int, int>> packs) {
        plist::Elem root = game_test::configDict(ShopGoldPacks::kConfig, "");
        root.removeElem("slots");
        plist::Elem slots = root.addArray("slots");
        for (const auto& [key, gold, vip] : packs) {
            plist::Elem entry = slots.addDict(nullptr);
            if (key)
                entry.addString("purchase_key", key);
            entry.addInt("gold", gold);
            entry.addInt("vip_points", vip);
        }
    }

    ShopGoldPacks& enterWithBonus(const char* product, uint32_t multiplier) {
        proto_vantor::OwnerEnterResponse owner;
        (*owner.mutable_gold_pack_bonuses())[product] = multiplier;
        enter(owner);
        return *ShopGoldPacks::get();
    }

    // Gold and VIP points of each collected reward.
    std::vector<std::pair<uint64_t, uint64_t>> granted() const {
        std::vector<std::pair<uint64_t, uint64_t>> amounts;
        for (const gameAPI::Reward& reward : collected)
            amounts.emplace_back(reward.getResources().getAmount(Type::Gold),
                                 reward.getResources().getAmount(Type::VipPoints));
        return amounts;
    }

    std::vector<gameAPI::Reward> collected;
};

TEST_F(GoldPacksTest, TheBonusRaisesTheNextPurchaseOnly) {
    for (const uint32_t multiplier : {0u, 1u, 2u}) {
        SCOPED_TRACE(multiplier);
        configure({{"gold_s", 500, 20}});
        EXPECT_EQ(enterWithBonus("gold_s", multiplier).getGoldWithBonus(0), multiplier == 2 ? 1000u : 500u);
    }
    ShopGoldPacks& packs = *ShopGoldPacks::get();
    std::vector<std::pair<bool, uint64_t>> answers;
    const auto record = [&](bool ok, const gameAPI::Reward& reward) {
        answers.emplace_back(ok, reward.getResources().getAmount(Type::Gold));
    };
    ASSERT_TRUE(packs.buy(0, record));
    storeAnswer("gold_s", purchase::Response::KindBought);
    EXPECT_EQ(gStore.payments, (std::vector<std::string>{"gold_s"}));
    EXPECT_EQ(granted(), (std::vector<std::pair<uint64_t, uint64_t>>{{1000, 20}}));
    EXPECT_EQ(answers, (std::vector<std::pair<bool, uint64_t>>{{true, 1000}}));
    EXPECT_EQ(packs.getGoldWithBonus(0), 500u);
}

TEST_F(GoldPacksTest, ABonusSaturatesInsteadOfWrapping) {
    configure({{"gold_s", 2000000000, 0}});
    EXPECT_EQ(enterWithBonus("gold_s", 4).getGoldWithBonus(0), UINT32_MAX);
}

TEST_F(GoldPacksTest, MissingAndRepeatedProductsAreReportedAndLeftOut) {
    configure({{"gold_s", 100, 1}, {nullptr, 200, 2}, {"gold_s", 300, 3}, {"gold_m", 400, 4}});
    logs().expectLog("!\"Invalid gold pack inapp item name!\"");
    logs().expectLog("!\"Gold pack with duplicated inapp item found!\"");
    enter();
    ShopGoldPacks& packs = *ShopGoldPacks::get();
    EXPECT_EQ(packs.getPacksCount(), 2);
    EXPECT_EQ(packs.getGold(1), 400);
    EXPECT_EQ(packs.findPackIndex("gold_m"), 1);
    EXPECT_EQ(packs.findPackIndex("coins"), -1);
    logs().expectLog("!\"Fail to \" \"!item.empty()\"\" !!!\"");
    EXPECT_EQ(packs.findPackIndex(""), -1);
    logs().expectLog("!\"(int)index\" \" greater than \" \"(int)mPacks.size()-1\"");
    EXPECT_EQ(packs.getGold(2), 0);
    logs().expectLog("!\"(int)index\" \" less than \" \"0\"");
    EXPECT_EQ(packs.getItemId(-1), String());
}

// A pack bought in an earlier run, delivered while idle, was granted by the
// server at its first check or at this one, and the enter may hold it
// already: the owner state is asked for again instead of a second grant.
TEST_F(GoldPacksTest, AnIdleAnswerForAListedPackIsShownAsTheServerHoldsItAndARestoredOneGrantsNothing) {
    configure({{"gold_s", 500, 20}});
    enter();
    storeAnswer("gold_s", purchase::Response::KindBought);
    EXPECT_TRUE(collected.empty());
    ASSERT_NE(shop::api::Shop::get(), nullptr);
    EXPECT_TRUE(shop::api::Shop::get()->isOutOfDate());
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext(), (std::vector<std::string>{""}));
    storeAnswer("gold_s", purchase::Response::KindRestored);
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext().size(), 1u);
}

TEST_F(GoldPacksTest, ARefusedOrBusyStartLeavesThePacksIdle) {
    configure({{"gold_s", 500, 20}, {"gold_m", 900, 30}});
    enter();
    ShopGoldPacks& packs = *ShopGoldPacks::get();
    std::vector<bool> answers;
    const auto record = [&](bool ok, const gameAPI::Reward&) { answers.push_back(ok); };
    // The base refuses without a network: nothing starts, nothing answers.
    platform::install::getNetworkStatus([] { return 0; });
    logs().expectLog("!\"Can not purchase item!\"");
    EXPECT_FALSE(packs.buy(0, record));
    platform::install::getNetworkStatus([] { return 1; });
    // The store refuses: the buy answers false and the buyer hears false once.
    gStore.starts = false;
    EXPECT_FALSE(packs.buy(0, record));
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // Idle after both: an answer for the other pack is still claimed.
    storeAnswer("gold_m", purchase::Response::KindBought);
    EXPECT_TRUE(shop::api::Shop::get()->isOutOfDate());

    gStore.starts = true;
    ASSERT_TRUE(packs.buy(0, record));
    logs().expectLog("!\"Fail to \" \"!isPurchasing()\"\" !!!\"");
    EXPECT_FALSE(packs.buy(1, record));
    EXPECT_EQ(gStore.payments, (std::vector<std::string>{"gold_s", "gold_s"}));
    storeAnswer("gold_s", purchase::Response::KindFailed);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(collected.empty());
}

} // namespace
} // namespace shop_gold_packs_test
