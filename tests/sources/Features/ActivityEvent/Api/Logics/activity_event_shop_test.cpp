// The activity event's shop over the event's owner state and config: packs
// of levels for gold, general passes through the scripted store (the premium
// points box paid with the first, levels and VIP points with a pass with
// levels), the cheapest pass by the store's prices, and the server values
// that have no place.
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace activity_event_test;
using activity_event::api::ActivityEventShop;
namespace messages = proto_vantor::activity_event;

std::vector<std::string> gStoreCalls;

bool recordStoreCall(const char* productId, const char*, platform::PurchaseCallback) {
    gStoreCalls.emplace_back(productId);
    return true;
}

class Shop : public ActivityEventTest {
protected:
    void SetUp() override {
        ActivityEventTest::SetUp();
        gStoreCalls.clear();
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase(recordStoreCall);
        game_center::loggedInStatusChanged(true, false);
        // Two passes at one price, which the bundle never sells: the lower level is the cheaper.
        for (const char* item : {"ae_pass_1", "ae_pass_2"})
            game_test::configDict(2, std::string("items.") + item).addString("def_price", "$4.99");
        game_test::configDict(2, "items.ae_pass_3").addString("def_price", "$9.99");
        game_test::sendConfigsApplied({2});
        mListener.regEvent<game_event::Id::ResourcesSpent>([this](const int* spend) {
            const auto* info = reinterpret_cast<const PlayerProfile::SpendInfo*>(spend);
            mSpent.push_back(std::to_string(info->amount) + " " + info->reason);
        });
    }
    void TearDown() override {
        game_center::loggedInStatusChanged(false, false);
        ActivityEventTest::TearDown();
    }
    static void storeAnswer(const char* item, bool bought = true) {
        purchase::Response response;
        response.kind = bought ? purchase::Response::KindBought : purchase::Response::KindFailed;
        response.itemName = item;
        response.productId = item;
        event::send<event::Id::PurchaseFinished>(&response);
    }
    // A callback that keeps its outcomes.
    ActivityEventShop::FinishCallback into(std::vector<bool>& outcomes) {
        return [&outcomes](bool success) { outcomes.push_back(success); };
    }

    event::SmartListener mListener;
    std::vector<std::string> mSpent;
};

TEST_F(Shop, PacksOfLevelsForGold) {
    const std::string kRefused = checkReport("!\"Fail to buy activity event levels items!\"");
    logs().expectLog(kRefused);
    struct Case {
        const char* name;
        bool summon;
        uint64_t gold;
        uint32_t index;
        bool bought;
        std::vector<std::string> spent;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"too little gold", false, 99, 0, false, {}, {}},
        {"enough gold", false, 100, 0, true, {"100 ActivityEventCheckpoints"}, {"13.3 levels: 1"}},
        {"five levels", false, 1000, 1, true, {"450 ActivityEventCheckpoints"}, {"13.3 levels: 5"}},
        {"the summon event records nothing", true, 100, 0, true, {"100 ActivityEventCheckpoints"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityEvent* event = c.summon ? enterSummon() : enter();
        ASSERT_NE(event, nullptr);
        ActivityEventShop& shop = event->getShop();
        ASSERT_EQ(shop.getItems().size(), 4u);
        const ResourceType points = ActivityEvent::getPointsResourceType(event->getType());
        setOwned(ResourceType::Gold, c.gold);
        game_test::takePendingBatch();
        mSpent.clear();
        logs().clear();
        std::vector<bool> outcomes;
        shop.buyItem(c.index, into(outcomes));
        EXPECT_EQ(outcomes, std::vector<bool>{c.bought});
        EXPECT_EQ(mSpent, c.spent);
        EXPECT_EQ(owned(points), c.bought ? 250u + shop.getItems()[c.index].checkpoints * 100u : 250u);
        EXPECT_EQ(game_test::takeActionTexts(), c.actions);
        EXPECT_EQ(logs().contains("Index: '0', error: 'Error'"), !c.bought);
    }
}

TEST_F(Shop, TheFirstPassPaysTheBoxAndAPassWithLevelsItsLevelsAndVipPoints) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    ActivityEventShop& shop = event->getShop();
    EXPECT_EQ(shop.getGeneralPassesCount(), 3u);
    EXPECT_EQ(shop.checkGeneralPassPurchase(Pass::General2), gameAPI::Purchasable::NoErrors);

    std::vector<bool> outcomes;
    shop.buyGeneralPass(Pass::General2, false, into(outcomes));
    EXPECT_EQ(gStoreCalls, std::vector<std::string>{"ae_pass_2"});
    storeAnswer("ae_pass_2");
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(shop.hasGeneralPass(Pass::General2));
    EXPECT_EQ(owned(ResourceType::ActivityEventPoints), 290u);
    EXPECT_EQ(event->getPremiumPointsBox(), 0u);

    // The store's further answers reach the shop as the purchase flow hands
    // them on.
    event->addToPremiumPointsBox(30);
    EXPECT_TRUE(shop.onPurchaseFinished(true, String("ae_pass_3")));
    EXPECT_EQ(owned(ResourceType::ActivityEventPoints), 290u) << "the box waits after the first pass";
    EXPECT_EQ(event->getPremiumPointsBox(), 30u);

    const uint64_t vipBefore = owned(ResourceType::VipPoints);
    EXPECT_TRUE(shop.onPurchaseFinished(true, String("ae_pass_1_levels")));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(owned(ResourceType::ActivityEventPoints), 290u + 10 * 100u);
    EXPECT_EQ(owned(ResourceType::VipPoints) - vipBefore, 100u)
        << "the points of the id with levels, not the plain pass's 50";
    EXPECT_TRUE(shop.hasGeneralPass(Pass::General1));
    EXPECT_TRUE(event->canCollectCheckpointReward(1, Pass::General1));
}

TEST_F(Shop, AFailedStoreAnswerGrantsNothingAndAnotherIdKeepsTheCallback) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    ActivityEventShop& shop = event->getShop();
    std::vector<bool> outcomes;
    shop.buyGeneralPass(Pass::General1, false, into(outcomes));
    EXPECT_FALSE(shop.onPurchaseFinished(true, String("gold_pack")));
    EXPECT_TRUE(outcomes.empty());
    storeAnswer("ae_pass_1", false);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(shop.hasAnyGeneralPass());
    EXPECT_EQ(event->getPremiumPointsBox(), 40u);
}

TEST_F(Shop, TheCheapestPassIsTheLowestPriceNotOwnedAndTheLowerLevelOnATie) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getShop().getCheapestGeneralPass(), Pass::General1);
    EXPECT_EQ(event->getShop().getGeneralPassPriceText(Pass::General3, false), String("$9.99"));

    event = enter([](messages::ActivityEvent& message) { message.add_purchased_general_passes(1); });
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getShop().getCheapestGeneralPass(), Pass::General2);

    event = enter([](messages::ActivityEvent& message) {
        for (uint32_t level : {1, 2, 3})
            message.add_purchased_general_passes(level);
    });
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getShop().getCheapestGeneralPass(), Pass::None);
}

TEST_F(Shop, ServerValuesPastTheThreePassesAreReportedAndIgnored) {
    logs().expectLog(checkReport("!\"Invalid \" \"GeneralPassLevel\" \" enum value!!!\""));
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.add_purchased_general_passes(7);
        messages::PurchaseKeys* fourth = message.add_purchase_keys();
        fourth->set_purchase_key("ae_pass_4");
    });
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(logs().count(checkReport("!\"Invalid \" \"GeneralPassLevel\" \" enum value!!!\"")), 2u);
    EXPECT_FALSE(event->getShop().hasAnyGeneralPass());
    EXPECT_EQ(event->getShop().getGeneralPassItemId(Pass::General3, true), String("ae_pass_3_levels"));
}

TEST_F(Shop, TheConfigsPacks) {
    logs().expectLog(checkReport("!\"Fail to \" \"item.price.amount > 0 && item.checkpoints > 0\"\" !!!\""));
    logs().expectLog(checkReport("!\"Fail to \" \"elem.getNumElems() > 0\"\" !!!\""));
    plist::Elem shopConfig = game_test::configDict(kEventConfig, "");
    plist::Elem free = shopConfig.getElem("shop").addDict("");
    free.addInt("gold", 0);
    free.addInt("levels", 3);
    shopConfig.addBool("buy_levels_by_iap", true);
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->getShop().getItems().size(), 4u) << "the bundle's four, without the free one";
    EXPECT_EQ(event->getShop().getItems()[1].productKey, String("ae_levels_5"));
    EXPECT_TRUE(event->getShop().isBuyLevelsByIap());

    shopConfig.removeElem("shop");
    shopConfig.addArray("shop");
    event = enter();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->getShop().getItems().empty());
    EXPECT_FALSE(event->getShop().isBuyLevelsByIap()) << "the flag of the shop's construction";
}

} // namespace
