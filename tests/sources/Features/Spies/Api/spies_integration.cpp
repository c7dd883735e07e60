// The campaign's and the spies' requests through real libcurl against the
// loopback fixture server, read as the server reads them: the campaign's
// attack start (protoc's decoding of the posted batch), and the spies' wave
// fetched once however often a reload is asked for.
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <gtest/gtest.h>

#include <string>

namespace spies_integration {
namespace {

constexpr const char* kApplyPath = "/proto_gs_api/owner/apply_actions";
constexpr const char* kGetSpiesPath = "/proto_gs_api/spies/get_spies";

class CampaignLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        campaign::api::Campaign::registerFeature();
        spies::api::Spies::registerFeature();
        ASSERT_TRUE(server.scenario("spies_wave.textproto"));
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installConfigText(37, "<key>spy_spawn_delay</key><string>1h</string>");
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(spies::api::Spies::get(), nullptr);
    }
    void TearDown() override {
        gameAPI::context::stop();
        spies::api::Spies::registerFeature(false);
        campaign::api::Campaign::registerFeature(false);
        ContextLoopback::TearDown();
    }
};

TEST_F(CampaignLoopback, TheAttackStartCarriesTheFormationByPosition) {
    campaign::api::Campaign::get()->saveFormation({{1, 2}, {2, 3}}, {{1, 9}});
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf(kApplyPath).empty(); }));
    const auto text = proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                                 messageOf(recordsOf(kApplyPath).back()));
    ASSERT_TRUE(text.has_value());
    const auto entry = [](const char* map, int key, int value) {
        return std::string(map) + " {\n          key: " + std::to_string(key) +
               "\n          value: " + std::to_string(value) + "\n        }\n";
    };
    EXPECT_NE(text->find("campaign_attack_start {"), std::string::npos) << *text;
    for (const std::string& line :
         {entry("formation", 1, 2), entry("formation", 2, 3), entry("commanders", 1, 9)})
        EXPECT_NE(text->find(line), std::string::npos) << line << *text;
    EXPECT_NE(text->find("campaign_info {\n        is_initialized: true\n      }"), std::string::npos)
        << *text;
    EXPECT_EQ(text->find("mission:"), std::string::npos) << *text;
    EXPECT_EQ(text->find("stage:"), std::string::npos) << *text;
}

TEST_F(CampaignLoopback, TwoReloadsFetchOneWave) {
    spies::api::Spies* spies = spies::api::Spies::get();
    spies->reload();
    spies->reload();
    ASSERT_TRUE(pumpUntil([&] { return spies->getSpies().size() == 5; }));
    EXPECT_EQ(recordsOf(kGetSpiesPath).size(), 1u);
    EXPECT_EQ(spies->getSpies()[2]->getAvailableUntil(), 987);
}

} // namespace
} // namespace spies_integration
