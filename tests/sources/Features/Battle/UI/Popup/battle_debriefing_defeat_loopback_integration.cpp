// The defeat debriefing's forced offer through real libcurl against the
// loopback fixture server: leaving by OK reports the offer's close once, with
// the feature's popup source, as protoc decodes the batches the server
// received.
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingDefeatPopup.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/protocol_fixture.h"

#include <functional>
#include <string>

namespace battle_debriefing_defeat_loopback {
namespace {

using battle::ui::BattleDebriefingDefeatPopup;
using Type = gameAPI::Feature::Type;

// Where the battles of the features go back to ("CampaignPage" is the
// battle UI fixture's).
class BackPage : public Page {};
PageCreatorOf<BackPage> gBackPages[] = {PageCreatorOf<BackPage>("ModeMapPage"),
                                        PageCreatorOf<BackPage>("CampaignFactionPage"),
                                        PageCreatorOf<BackPage>("PeriodicEventPage")};

constexpr unsigned kGameConfig = 28;

class DefeatLoopback : public battle_ui_test::BattleUITest {
protected:
    // The engine starts on real libcurl towards the fixture server instead of
    // the in-process transport.
    void adjustStart(app::InitParams& params) override {
        BattleUITest::adjustStart(params);
        ASSERT_TRUE(mServer.start());
        gs_test::serverURL() = mServer.baseUrl();
        tolmar_curl::setCAFile(mServer.caFile().c_str());
        GSProtocol::testing::setTransportFactory(nullptr);
    }
    void SetUp() override {
        BattleUITest::SetUp();
        // No busy machine may reach the game queue's time-out.
        gameAPI::context::testing::setGameQueueTimeout(60);
        ASSERT_TRUE(Material::loadAtlas("battle_popups", "packs/features/battle_popups", file::stData));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        battle::api::BattleContext::get()->reset();
        shop::api::ShopOffersLogic::testing::remove();
        shop::ui::ShopByHardPopupParams::setOffersPopupMode(false);
        Material::unloadAtlas("battle_popups");
        BattleUITest::TearDown();
        gameAPI::context::testing::setGameQueueTimeout(0);
        tolmar_curl::setCAFile(nullptr);
    }
    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }
    // The server's owner, entered as the game enters it.
    void enterFromServer() {
        bool answered = false;
        ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner,
                                              [&](gameAPI::context::Result result, gameAPI::context::Mode,
                                                  const GSProtocol::Response*, const std::string& text) {
                                                  EXPECT_EQ(result, gameAPI::context::Result::OK) << text;
                                                  answered = true;
                                              }));
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
    }
    // Sends the pending actions; protoc's text of the batches the server
    // received since the last call.
    std::string sentBatches() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        std::string texts;
        size_t batch = 0;
        for (const auto& record : mServer.records("protocol")) {
            if (record["path"] != game_test::kApplyPath || batch++ < mBatchesSeen)
                continue;
            ++mBatchesSeen;
            const auto text = proto_test::Protoc::decode(
                "proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                test_support::decodeBase64(record["message_b64"].get<std::string>()));
            EXPECT_TRUE(text.has_value());
            texts += text.value_or("");
        }
        return texts;
    }

private:
    test_support::FixtureServer mServer;
    size_t mBatchesSeen = 0;
};

TEST_F(DefeatLoopback, LeavingTheForcedOfferByOkReportsItsCloseOnceWithTheFeaturesSource) {
    ASSERT_NO_FATAL_FAILURE(enterFromServer());
    game_test::installConfigText(kGameConfig,
                                 "<key>offer_after_defeat_enabled</key><true/>"
                                 "<key>offer_defeated_unlock_condition</key><dict><key>stage</key>"
                                 "<integer>1</integer><key>mission</key><integer>0</integer></dict>");
    const std::pair<Type, const char*> sources[] = {
        {Type::Campaign, "POPUP_CAMPAIGN"},
        {Type::CampaignSecond, "POPUP_SECOND_CAMPAIGN"},
        {Type::CampaignFaction, "POPUP_FACTION_CAMPAIGN"},
        {Type::PeriodicEvent, "POPUP_NAVY"},
    };
    for (const auto& [type, source] : sources) {
        ASSERT_NO_FATAL_FAILURE(shop_test::passTutorial());
        shop_test::loadOffersLogic(shop_test::tabState({shop_test::offerText("o", "t", shop_test::kFarEnd)}));
        battle_ui_test::TypedFeature feature(type);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, {}));
        ASSERT_TRUE(PopupPage::show(BattleDebriefingDefeatPopup::kPageName, Page::Params(), nullptr));
        auto* popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(pumpUntil([popup] { return popup->_isInputEnabled(); }));
        ASSERT_NE(popup->getRoot()->getChildByPath("Skin.OffersScroller"), nullptr) << source;
        ASSERT_TRUE(test_support::tapElement(popup->getRoot()->getChildByPath("Skin.OkBtn")));

        const std::string batches = sentBatches();
        const size_t first = batches.find("player_close_offers_popup {");
        ASSERT_NE(first, std::string::npos) << source << "\n" << batches;
        EXPECT_EQ(batches.find("player_close_offers_popup {", first + 1), std::string::npos) << batches;
        EXPECT_NE(batches.find(std::string("popup_source: ") + source, first), std::string::npos) << batches;
        page_manager::closePopups(true, false);
        battle::api::BattleContext::get()->reset();
    }
}

} // namespace
} // namespace battle_debriefing_defeat_loopback
