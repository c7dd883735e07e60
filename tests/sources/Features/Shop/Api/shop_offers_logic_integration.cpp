// The offers logic's seen marks and the shop's other offer actions as the
// loopback fixture server decodes them from the batch: the offers seen in a
// popup with their order and popup id, a declined offer and a collected
// retention step.
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "tests/sources/Features/Shop/Api/shop_store_loopback.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/protocol_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace shop_offers_logic_integration {
namespace {

class OffersLoopback : public shop_test::ShopStoreLoopback {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startServer({{"kru_pack", "Pack", 1.99, "en_US"}}, "shop_purchase.textproto"));
        ASSERT_NO_FATAL_FAILURE(startShop());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
    void configure() override {
        game_test::configDict(2, "items.kru_pack").addString("def_price", "$1.99");
        game_test::sendConfigsApplied({2});
    }

    // The shop actions the server decoded from every batch so far.
    std::vector<nlohmann::json> shopActions() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        std::vector<nlohmann::json> actions;
        for (const nlohmann::json& record : recordsOf(game_test::kApplyPath))
            for (const nlohmann::json& action : record.value("shop_actions", nlohmann::json::array()))
                actions.push_back(action);
        return actions;
    }
};

TEST_F(OffersLoopback, SeenDeclinedAndCollectedOffersReachTheServerDecoded) {
    shop::api::ShopOffersLogic* logic = shop::api::ShopOffersLogic::get();
    ASSERT_NE(logic, nullptr);
    const std::shared_ptr<shop::api::ShopOffer> offer = logic->findOffer("loop_offer");
    ASSERT_NE(offer, nullptr);
    logic->markOffersSeen(true, true, {offer}, "popup-1", gameAPI::Feature::Type::Campaign);
    logic->markOffersSeen(false, false, {offer}, "popup-2", gameAPI::Feature::Type::Campaign);
    shop::api::protocol::action_declineOffer("loop_offer");
    shop::api::protocol::action_collectRetentionOfferReward("ret", 2);
    const std::vector<nlohmann::json> actions = shopActions();
    ASSERT_EQ(actions.size(), 3u) << "an unrecorded showing sends nothing";
    EXPECT_EQ(actions[0]["action"], "player_see_offers");
    EXPECT_EQ(actions[0]["offer_ids"], nlohmann::json::array({"loop_offer"}));
    EXPECT_EQ(actions[0]["popup_id"], "popup-1");
    EXPECT_EQ(actions[0]["is_tab_change_from_popup"], true);
    EXPECT_FALSE(actions[0].contains("offers_chain_id")) << "no chain";
    EXPECT_EQ(actions[1]["action"], "decline_offer");
    EXPECT_EQ(actions[1]["offer_id"], "loop_offer");
    EXPECT_EQ(actions[2]["action"], "collect_retention_offer_reward");
    EXPECT_EQ(actions[2]["offer_id"], "ret");
}

} // namespace
} // namespace shop_offers_logic_integration
