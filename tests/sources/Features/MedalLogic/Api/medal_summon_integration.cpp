// Random medal sets opened through real libcurl at the loopback fixture
// server, entered with the equipment-and-medal owner: the sets are spent
// before the post, the request's bytes as protoc reads them, and the
// answer's medals stacked into the inventory before the callback, quest 149,
// the quests' recheck and event 245.
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/quests_fixture.h"

namespace {

using gameAPI::Medal;
using Type = gameAPI::resource::Type;
constexpr const char* kOpenPath = "/proto_gs_api/owner/open_random_medal_set";

class MedalSummonLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        medal_logic::api::MedalLogic::registerFeature();
        quests::api::QuestsLogic::testing::create();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installConfigPlist(62, "medal_logic/units_medals");
        game_test::installConfigPlist(30, "medal_logic/medals_summon");
        for (const char* section :
             {"special_summon_for_newbies.medals", "special_summon_for_oldplayers.medals"})
            game_test::setConfigInt(53, section, "is_enabled", 0);
        ASSERT_TRUE(server.scenario("equip_medals.textproto"));

        std::vector<game_test::Outcome> outcomes;
        ASSERT_TRUE(gameAPI::context::request(
            gameAPI::context::Mode::Owner,
            [&outcomes](gameAPI::context::Result result, gameAPI::context::Mode mode,
                        const GSProtocol::Response*, const std::string& text) {
                outcomes.push_back({result, mode, true, text});
            }));
        ASSERT_TRUE(pumpUntil([&] { return !outcomes.empty(); }));
        ASSERT_EQ(outcomes[0].result, gameAPI::context::Result::OK) << outcomes[0].text;
        ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
    }
    void TearDown() override {
        quests::api::QuestsLogic::testing::remove();
        game_test::ContextLoopback::TearDown();
        medal_logic::api::MedalLogic::registerFeature(false);
    }
};

proto_vantor::MedalInfo medalInfo(int type, int tier) {
    proto_vantor::MedalInfo info;
    info.set_medal_type(proto_vantor::MedalType(type));
    info.set_tier(proto_vantor::MedalTier(tier));
    return info;
}

TEST_F(MedalSummonLoopback, AnAnswerOfThreeMedalsStacksThemAndCallsBackOnceInOrder) {
    PlayerProfile::get().setResourceAmount({Type::CommonRandomMedalSet, 3});
    proto_vantor::OpenRandomMedalSetResponse scripted;
    // Onto the free stacks 62 (common) and 64 (rare plus), then a new record.
    *scripted.add_medals() = medalInfo(proto_vantor::TANK_ORDEN_ATK_2, proto_vantor::COMMON_MEDAL);
    *scripted.add_medals() = medalInfo(proto_vantor::TANK_ORDEN_ATK_2, proto_vantor::RARE_PLUS_MEDAL);
    *scripted.add_medals() = medalInfo(proto_vantor::ARTA_ORDEN_ATK_1, proto_vantor::EPIC_MEDAL);
    ASSERT_TRUE(server.script(
        {{"path", kOpenPath}, {"result_b64", test_support::encodeBase64(scripted.SerializeAsString())}}));

    // A medal quest's count when event 245 came tells whether the quests
    // were rechecked by then.
    game_test::loadStoryQuests(*quests::api::QuestsLogic::get(),
                               {{gameAPI::QuestEvent::Type::HaveRareMedal, 100}});
    const quests::api::Quest* medalQuest = quests::api::QuestsLogic::get()->getStoryQuests().findQuest(1);
    game_test::Happenings happenings;
    struct Recheck : event::SmartListener {
        bool seen = false;
        uint32_t counterAt245 = 0;
        explicit Recheck(const quests::api::Quest* quest) {
            regEvent<game_event::Id::MedalsSummoned>([this, quest] {
                seen = true;
                counterAt245 = quest->getCounter();
            });
        }
    } recheck(medalQuest);
    std::vector<std::vector<Medal::Info>> results;
    size_t loggedAtCallback = 0;
    medal_logic::api::MedalSummonLogic& summons = *medal_logic::api::getMedalSummonLogic();
    ASSERT_TRUE(summons.summonFromRandomSet(Type::CommonRandomMedalSet, 3,
                                            [&](const gameAPI::BaseSummonLogic::ResultInfo& result) {
                                                results.push_back(result.medals);
                                                loggedAtCallback = happenings.log.size();
                                            }));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(Type::CommonRandomMedalSet), 0u);
    ASSERT_TRUE(pumpUntil([&] { return recheck.seen; }));

    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].size(), 3u);
    EXPECT_EQ(results[0][0], Medal::Info(Medal::Type(7), Medal::Tier::Common, 0, 0));
    EXPECT_EQ(results[0][1], Medal::Info(Medal::Type(7), Medal::Tier::RarePlus, 0, 0));
    EXPECT_EQ(results[0][2], Medal::Info(Medal::Type(2), Medal::Tier::Epic, 0, 0));
    const std::string recount = "quest 105 " + std::to_string(medalQuest->getCounter());
    EXPECT_EQ(happenings.log, (std::vector<std::string>{"spend 51 3 MedalSummonRandomSet", "quest 149 3",
                                                        recount, "event 245"}));
    EXPECT_EQ(loggedAtCallback, 1u);
    EXPECT_GT(recheck.counterAt245, 0u);
    EXPECT_EQ(recheck.counterAt245, medalQuest->getCounter());

    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    EXPECT_EQ(inventory.getMedal(62)->getCount(), 3u);
    EXPECT_EQ(inventory.getMedal(64)->getCount(), 2u);
    ASSERT_NE(inventory.findMedalStack(Medal::Info(Medal::Type(2), Medal::Tier::Epic, 0, 0)), nullptr);
    EXPECT_EQ(medal_logic::api::getMedalJournal()->takeNewOpened(), (std::vector<uint32_t>{2}));

    const auto records = recordsOf(kOpenPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(proto_test::Protoc::decode("proto_vantor.OpenRandomMedalSetRequest", "owner.proto",
                                         messageOf(records[0]))
                  .value_or(""),
              "resource {\n  resource_type: COMMON_RANDOM_MEDAL_SET\n  amount: 3\n}\n");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace
