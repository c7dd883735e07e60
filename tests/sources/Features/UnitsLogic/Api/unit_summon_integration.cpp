// The unit summons through real libcurl against the loopback fixture server,
// entered from the units owner state: the seven summon paths with their exact
// bytes as protoc decodes them, the spend reasons, and the quest events an
// answer's units send.
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/summon_context.h"

#include <gtest/gtest.h>

namespace {

namespace api = units_logic::api;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using Tier = gameAPI::Unit::Tier;
using Record = game_test::EventSink::Record;

class UnitsLoopbackTest : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.scenario("units_summon.textproto"));
        api::UnitsLogic::registerFeature();
        gameAPI::SummonFree::testing::resetSwitches();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::setConfigInt(66, "", "daily_free_summons", 3);
        game_test::setConfigInt(66, "", "summon_req", 10);
        game_test::offerOldPlayersSummon("units", 5, 300);
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(api::UnitsLogic::get(), nullptr);
        proto_vantor::Units units =
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_summon.textproto")
                .profile()
                .units();
        units.set_unit_slots(100);
        PlayerProfile::getUnitsInventory().load(units, nullptr);
    }
    void TearDown() override {
        gameAPI::context::stop();
        api::UnitsLogic::registerFeature(false);
        gameAPI::SummonFree::testing::resetSwitches();
        ContextLoopback::TearDown();
    }

    // Runs `summon` (given the callback) and waits for its answer; false when
    // it was refused.
    bool summonAndWait(const std::function<bool(gameAPI::BaseSummonLogic::Callback)>& summon,
                       size_t* received = nullptr) {
        bool answered = false;
        if (!summon([&](const gameAPI::BaseSummonLogic::ResultInfo& result) {
                answered = true;
                if (received)
                    *received = result.units.size();
            }))
            return false;
        return pumpUntil([&] { return answered; });
    }
    std::string decodedRequest(const std::string& path, const char* type) {
        const auto records = recordsOf(path);
        EXPECT_EQ(records.size(), 1u) << path;
        return records.empty()
                   ? ""
                   : proto_test::Protoc::decode(type, "owner.proto", messageOf(records.back())).value_or("?");
    }
};

TEST_F(UnitsLoopbackTest, TheSevenSummonPathsTheirBytesAndSpendReasons) {
    api::UnitSummonLogic& logic = *api::getUnitSummonLogic();
    game_test::SpendRecord spends;
    game_test::EventSink sink({game_event::Id::UnitsChanged});

    size_t received = 99;
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summon(false, PackSize::Ten, callback); },
                              &received));
    // The fixture answers one new common unit per unit asked for, the types
    // T-34, Panzer IV, KV-1 and SU-76 in turn: a quest event each by its
    // faction, then the count.
    EXPECT_EQ(received, 7u);
    EXPECT_EQ(sink.takeQuests(),
              (std::vector<Record>{{72, 1}, {75, 1}, {72, 1}, {72, 1}, {72, 1}, {75, 1}, {72, 1}, {6, 7}}));
    ASSERT_TRUE(logic.getSpecialOffer().isActive()) << "a pack of ten for gold starts the offer";
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summon(true, PackSize::One, callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonFaction(PackSize::One, callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonFree(callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonByPoints(callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonSpecialOffer(callback); }));
    ASSERT_TRUE(summonAndWait([&](auto callback) { return logic.summonByDogTags(Tier::Rare, 2, callback); }));

    constexpr const char* kCount = "proto_vantor.SummonUnitsRequest";
    EXPECT_EQ(decodedRequest("/proto_gs_api/owner/summon_units_by_gold", kCount), "count: 7\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/owner/summon_units_by_folders", kCount), "count: 1\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/owner/summon_units_by_faction_folders", kCount), "count: 1\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/owner/summon_free", kCount), "count: 2\n");
    EXPECT_EQ(decodedRequest("/proto_gs_api/owner/summon_units_by_points",
                             "proto_vantor.SummonUnitsByPointsRequest"),
              "count: 3\n")
        << "25 points and 7 + 1 + 1 + 2 summoned, at 10 each";
    EXPECT_EQ(decodedRequest("/proto_gs_api/owner/summon_units_by_offer", kCount), "")
        << "the offer is closed before its count is read";
    EXPECT_EQ(decodedRequest("/proto_gs_api/owner/summon_units_by_dog_tags",
                             "proto_vantor.SummonUnitsByDogTagsRequest"),
              "resource {\n  resource_type: RARE_DOG_TAGS\n  amount: 120\n}\n");
    EXPECT_EQ(spends.spends, (std::vector<std::string>{
                                 "0 190 UnitsSummon",
                                 "6 1 UnitsSummon",
                                 "7 1 UnitsSummonFaction",
                                 "0 300 UnitsSpecialOfferSummon",
                                 "11 120 UnitSummonDogTags",
                             }));
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(UnitsLoopbackTest, AnAnswersUnitsSendTheirTierAndFactionQuests) {
    proto_vantor::SummonUnitsResponse scripted;
    const std::tuple<uint32_t, proto_vantor::UnitType, proto_vantor::UnitTier> units[] = {
        {501, proto_vantor::T_34, proto_vantor::RARE_UNIT},
        {502, proto_vantor::PANZER_IV, proto_vantor::EPIC_UNIT},
        {503, proto_vantor::KV_1, proto_vantor::LEGENDARY_UNIT},
        {504, proto_vantor::SU_76, proto_vantor::COMMON_UNIT},
    };
    for (const auto& [uid, type, tier] : units) {
        proto_vantor::Unit* unit = scripted.add_units();
        unit->set_unit_id(uid);
        unit->mutable_unit_info()->set_unit_type(type);
        unit->mutable_unit_info()->set_unit_tier(tier);
        unit->mutable_unit_info()->set_level(1);
    }
    ASSERT_TRUE(server.script({{"path", "/proto_gs_api/owner/summon_units_by_folders"},
                               {"result_b64", test_support::encodeBase64(scripted.SerializeAsString())}}));
    game_test::EventSink sink({game_event::Id::UnitsChanged});
    size_t received = 0;
    ASSERT_TRUE(summonAndWait(
        [&](auto callback) { return api::getUnitSummonLogic()->summon(true, PackSize::One, callback); },
        &received));
    EXPECT_EQ(received, 4u);
    EXPECT_EQ(sink.takeQuests(),
              (std::vector<Record>{{17, 1}, {72, 1}, {18, 1}, {75, 1}, {19, 1}, {72, 1}, {72, 1}, {6, 4}}));
    EXPECT_NE(PlayerProfile::getUnit(504, false), nullptr);
}

} // namespace
