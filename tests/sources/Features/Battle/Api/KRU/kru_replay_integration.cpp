// A recorded squad battle uploads its replay through real libcurl to the
// loopback fixture server: the posted body passes the Python oracle against
// the battle's event stream, the outcome is logged, and the upload's answer
// arrives safely after the battlefield is gone.
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kru_replay_integration {

using battle::api::KRUBattlefield;
using battle_test::BattleOf;
using test_support::logs;

constexpr const char* kSavePath = "/proto_gs_api/replays/save_replay";

class KRUReplay : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        game_test::installBattleUnitStats();
        game_test::installBattleAbilityStats();
        game_test::installConfigPlist(10, "battle");
        game_test::installConfigPlist(9, "battle_auras");
        game_test::installConfigPlist(27, "battle_experiments");
        for (const char* type : {"infantry", "tank", "artillery"})
            game_test::setConfigFloat(65, std::string("attr_power_coefs_by_class.") + type, "hp", 1);
        gameAPI::power_calc::loadCoefs();
        gameAPI::Commander::initSystem(500);
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        game_analytics::testing::reset();
    }
    void TearDown() override {
        battle::api::testing::forgetLastReplay();
        for (const char* type : {"infantry", "tank", "artillery"})
            game_test::setConfigFloat(65, std::string("attr_power_coefs_by_class.") + type, "hp", 0);
        gameAPI::power_calc::loadCoefs();
        gameAPI::context::stop();
        ContextLoopback::TearDown();
    }

    static gameAPI::Squad squad(const std::string& name) {
        gameAPI::Squad side;
        EXPECT_TRUE(side.load(game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/" + name)));
        return side;
    }

    battle_test::RecordingFeature feature;
};

TEST_F(KRUReplay, ARecordedBattleUploadsABodyTheOracleAcceptsAndLogsItsSaving) {
    auto battle = std::make_unique<BattleOf<KRUBattlefield>>(1);
    battle::api::AttackContext attack;
    attack.ownerSquad = squad("ussr_squad.textproto");
    attack.enemySquad = squad("squad.textproto");
    attack.writeReplay = true;
    attack.country = gameAPI::Country(5);
    proto_vantor::AlienProfile player;
    player.set_account_id("acc-1");
    player.set_name("Owl");
    player.set_level(12);
    ASSERT_TRUE(attack.ownerProfile.load(player));
    player.set_is_bot(true);
    ASSERT_TRUE(attack.enemyProfile.load(player));
    ASSERT_TRUE(battle->context.load(&feature, attack));
    ASSERT_TRUE(battle->field->init(&battle->context, &battle->manager, 90));
    battle->field->start();
    battle->runToFinish(95);
    ASSERT_TRUE(battle->field->isFinished());
    const std::string replayId = battle->field->getFinishInfo().replayId.data();
    ASSERT_FALSE(replayId.empty());
    const MemoryBuffer& stream = battle->events.bytes;
    oracle::TempDir dir;
    oracle::writeFile(dir.file("stream"), stream.getData(), stream.getPosition());
    // The answer comes after the battle is gone.
    battle.reset();

    ASSERT_TRUE(pumpUntil([] { return logs().contains("Replay saved: successful, size_kb: "); }));
    const auto saves = recordsOf(kSavePath);
    ASSERT_EQ(1u, saves.size());
    proto_vantor::replays::SaveReplayRequest request;
    ASSERT_TRUE(request.ParseFromString(messageOf(saves[0])));
    EXPECT_EQ(replayId, request.replay_info().replay_id());
    const std::string& body = request.replay_body();
    const std::vector<uint8_t>& kept = battle::api::getLastReplayBody();
    EXPECT_EQ(body, std::string(kept.begin(), kept.end()));
    oracle::writeFile(dir.file("body"), body.data(), body.size());
    const std::string verdict =
        oracle::run(oracle::python() + " " + test_support::sourceDir() +
                    "/tests/sources/Features/Battle/Api/Replay/replay_oracle.py check " + dir.file("body") +
                    " " + dir.file("stream"))
            .out;
    EXPECT_EQ(0u, verdict.find("header 41 version 4\nmd5 ok\n")) << verdict;
    EXPECT_NE(std::string::npos, verdict.find("to the end\nthinning ok\n")) << verdict;
    const std::string sizeKb = std::to_string(body.size() / 1024);
    EXPECT_TRUE(logs().contains("Replay saved: successful, size_kb: " + sizeKb));
    EXPECT_EQ(game_analytics::testing::reports(),
              (std::vector<game_analytics::testing::Report>{{"replay_saved_success", "size_kb|" + sizeKb}}));
}

} // namespace kru_replay_integration
