// The commander logics through real libcurl against the loopback fixture
// server, entered from the commanders owner state: the seven summon paths with
// their counts, the dog tags' resource, the five spend reasons, and a rise's
// fuse reaching the server at once. protoc decodes what the server received.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/summon_context.h"

#include <gtest/gtest.h>

namespace {

namespace api = commanders_logic::api;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using Tier = gameAPI::Commander::Tier;

class CommandersLoopbackTest : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.scenario("commanders.textproto"));
        api::CommandersLogic::registerFeature();
        gameAPI::SummonFree::testing::resetSwitches();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installCommanderConfigs();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(69, "war_base_buildings"));
        game_test::offerOldPlayersSummon("commanders", 5, 300);
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(api::getCommandersLogic(), nullptr);
        game_test::FakeWarBase::get()->setMaxBuildingLevel(10, 3);
    }
    void TearDown() override {
        gameAPI::context::stop();
        api::CommandersLogic::registerFeature(false);
        api::CommanderResetLogic::testing::reset();
        gameAPI::SummonFree::testing::resetSwitches();
        ContextLoopback::TearDown();
    }

    // Runs `summon` (given the callback) and waits for its answer; false when
    // it was refused.
    bool summonAndWait(const std::function<bool(gameAPI::BaseSummonLogic::Callback)>& summon) {
        bool answered = false;
        if (!summon([&answered](const gameAPI::BaseSummonLogic::ResultInfo&) { answered = true; }))
            return false;
        return pumpUntil([&] { return answered; });
    }
    std::string decodedRequest(const std::string& path, const char* type) {
        const auto records = recordsOf(path);
        EXPECT_EQ(records.size(), 1u) << path;
        return records.empty() ? ""
                               : proto_test::Protoc::decode(type, "summon.proto", messageOf(records.back()))
                                     .value_or("?");
    }
};

TEST_F(CommandersLoopbackTest, TheSevenSummonPathsTheirCountsAndSpendReasons) {
    api::CommanderSummonLogic& logic = *api::getCommanderSummonLogic();
    proto_vantor::Commanders slots;
    slots.set_commander_slots(100);
    PlayerProfile::getCommandersInventory()->load(slots);
    game_test::SpendRecord spends;

    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summon(true, PackSize::One, callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summon(false, PackSize::Ten, callback); }));
    ASSERT_TRUE(logic.getSpecialOffer().isActive()) << "a pack of ten for gold starts the offer";
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonFaction(PackSize::One, callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonFree(callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonByPoints(callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonSpecialOffer(callback); }));

    proto_vantor::summon::SummonCommandersResponse scripted;
    proto_vantor::Commander* obtained = scripted.add_commanders();
    obtained->set_commander_id(5001);
    obtained->mutable_info()->set_type(proto_vantor::A_JODL);
    obtained->mutable_info()->set_tier(proto_vantor::RARE_COMMANDER);
    obtained->mutable_info()->set_level(1);
    constexpr const char* kDogTags = "/proto_gs_api/summon/summon_commanders_by_dog_tags";
    ASSERT_TRUE(server.script(
        {{"path", kDogTags}, {"result_b64", test_support::encodeBase64(scripted.SerializeAsString())}}));
    ASSERT_TRUE(
        summonAndWait([&](auto callback) { return logic.summonByDogTags(Tier(1), 4, callback) != 0; }));
    ASSERT_NE(PlayerProfile::getCommander(5001, false), nullptr);
    ASSERT_TRUE(logic.applySummonVolume(gameAPI::Commander::Name::AJodl, Tier(3), nullptr));

    constexpr const char* kCount = "proto_vantor.summon.SummonCommandersRequest";
    EXPECT_EQ(decodedRequest("/proto_gs_api/summon/summon_commanders_by_folders", kCount), "count: 1\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/summon/summon_commanders_by_gold", kCount), "count: 10\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/summon/summon_commanders_by_faction_folders", kCount),
              "count: 1\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/summon/summon_commanders_free", kCount), "count: 3\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/summon/summon_commanders_by_points", kCount), "count: 2\n")
        << "265 points at 100 each";
    EXPECT_EQ(decodedRequest("/proto_gs_api/summon/summon_commanders_by_offer", kCount), "")
        << "the offer is closed before its count is read";
    EXPECT_EQ(decodedRequest(kDogTags, "proto_vantor.summon.SummonCommandersByDogTagsRequest"),
              "resource {\n  resource_type: COMMANDER_RARE_DOG_TAGS\n  amount: 240\n}\n");
    EXPECT_EQ(spends.spends, (std::vector<std::string>{
                                 "10 10 CommandersSummon",
                                 "0 900 CommandersSummon",
                                 "153 1 CommandersSummonFaction",
                                 "0 300 CommandersSpecialOfferSummon",
                                 "151 240 CommanderSummonDogTags",
                                 "208 1 CommanderSummonVolume",
                             }));
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(CommandersLoopbackTest, ARisesFuseReachesTheServerAtOnce) {
    const size_t before = recordsOf(game_test::kApplyPath).size();
    ASSERT_TRUE(api::getCommanderRisingLogic()->rise(301, {302, 304}));
    ASSERT_TRUE(pumpUntil([&] { return recordsOf(game_test::kApplyPath).size() > before; }));
    const std::string batch =
        proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                   messageOf(recordsOf(game_test::kApplyPath).back()))
            .value_or("");
    EXPECT_NE(batch.find("commander_fuse {\n"), std::string::npos) << batch;
    EXPECT_NE(batch.find("target_commander_id: 301\n"), std::string::npos) << batch;
    EXPECT_NE(batch.find("donor_commander_ids: 302\n"), std::string::npos) << batch;
}

} // namespace
