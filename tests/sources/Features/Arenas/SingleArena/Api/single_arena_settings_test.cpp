// The single arena's config window: defaults without a config, per-round
// lookups, the ticket price and the arena type conversions.
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

namespace {

using single_arena::api::ArenaType;
using single_arena::api::SingleArenaSettings;
using Settings = SingleArenaSettings;
using gameAPI::resource::Type;

const std::string kInvalidType = test_support::checkReport("!\"Invalid \" \"ArenaType\" \" enum value!!!\"");

void expectDefaults(uint32_t round) {
    SCOPED_TRACE(round);
    for (bool above : {false, true}) {
        EXPECT_EQ(Settings::getMinPoints(round, above), 0);
        EXPECT_EQ(Settings::getMaxPoints(round, above), 0);
    }
    EXPECT_EQ(Settings::getDecPoints(round), 0.0f);
    EXPECT_EQ(Settings::getMinBonusPoints(round), 0);
    EXPECT_EQ(Settings::getMaxBonusPoints(round), 0);
    EXPECT_EQ(Settings::getDecBonusPoints(round), 0.0f);
    EXPECT_EQ(Settings::getTimeForSelectEnemy(round), 0);
    EXPECT_EQ(Settings::getBotSelectTopPlayerPercent(round), 50);
    EXPECT_EQ(Settings::getBotWinPercent(round), 50);
    EXPECT_EQ(Settings::getBotMinBattleTime(round), 0);
    EXPECT_EQ(Settings::getBotMaxBattleTime(round), 0);
}

TEST(SingleArenaSettingsAlone, WithoutAConfigEveryGetterGivesItsDefault) {
    expectDefaults(0);
    EXPECT_EQ(Settings::getBotMinSelectTime(), 0);
    EXPECT_EQ(Settings::getBotMaxSelectTime(), 0);
    EXPECT_EQ(Settings::getParticipantsCount(), 1);
    EXPECT_EQ(Settings::getEnemiesRemovedByRound(), 0);
    EXPECT_EQ(Settings::getEnemiesPremiumMin(), 0);
    EXPECT_EQ(Settings::getEnemiesPremiumMax(), 0);
    EXPECT_TRUE(Settings::isBattleSimulationEnabled());
    EXPECT_EQ(Settings::getBattleRewardsLimit(), 0);
    EXPECT_EQ(Settings::getRewardsMultiplier(ArenaType::Common), 1);
    EXPECT_EQ(Settings::getRewardsMultiplier(ArenaType::Gold), 1);
    EXPECT_EQ(Settings::getMaxLeaguePoints(), 0);
}

TEST(SingleArenaSettingsAlone, OnlyTheCommonArenaTakesACommonTicket) {
    const gameAPI::Resources common{{Type::CommonSingleArenaTicket, 1}};
    const gameAPI::Resources gold{{Type::GoldSingleArenaTicket, 1}};
    EXPECT_EQ(Settings::getTicketPrice(ArenaType::Common), common);
    for (ArenaType type : {ArenaType::Undefined, ArenaType::Gold, ArenaType::None})
        EXPECT_EQ(Settings::getTicketPrice(type), gold) << static_cast<int>(type);
}

TEST(SingleArenaSettingsAlone, ConversionsPassValuesBelowThreeAndReportTheRest) {
    test_support::logs().expectLog(kInvalidType);
    for (int value : {0, 1, 2}) {
        EXPECT_EQ(Settings::toArenaType(value), static_cast<ArenaType>(value));
        EXPECT_EQ(Settings::toProtoArenaType(static_cast<ArenaType>(value)), value);
    }
    EXPECT_EQ(test_support::logs().count(kInvalidType), 0u);
    for (int value : {3, 5, -1}) {
        SCOPED_TRACE(value);
        test_support::logs().clear();
        EXPECT_EQ(Settings::toArenaType(value), ArenaType::None);
        EXPECT_EQ(Settings::toProtoArenaType(static_cast<ArenaType>(value)),
                  proto_vantor::SINGLE_ARENA_TYPE_UNDEFINED);
        EXPECT_EQ(test_support::logs().count(kInvalidType), 2u);
        EXPECT_TRUE(test_support::logs().contains("value '" + std::to_string(value) + "'"));
    }
}

class SingleArenaSettingsTest : public game_test::ModelConfigTest {};

TEST_F(SingleArenaSettingsTest, ReadsEachRoundOfItsBattlesAndDefaultsPastThem) {
    game_test::installConfigText(
        Settings::kConfig,
        "<key>battles</key><array>"
        "<dict><key>min_points_above</key><integer>5</integer><key>max_points_below</key><integer>40</"
        "integer>"
        "<key>dec_bonus_points</key><real>0.5</real><key>bot_win_percent</key><integer>70</integer></dict>"
        "<dict><key>min_points_below</key><integer>7</integer><key>max_points_above</key><integer>60</"
        "integer>"
        "<key>dec_points</key><real>1.5</real><key>time_for_select_enemy</key><integer>30</integer></dict>"
        "</array>"
        "<key>enemies_count</key><integer>9</integer><key>enable_battle_simulation</key><false/>"
        "<key>rewards_multiplier_by_arena_type</key><dict><key>gold</key><integer>3</integer></dict>"
        "<key>leagues</key><array><dict><key>points</key><integer>0</integer></dict>"
        "<dict><key>points</key><integer>400</integer></dict></array>");
    EXPECT_EQ(Settings::getMinPoints(0, true), 5);
    EXPECT_EQ(Settings::getMinPoints(0, false), 0);
    EXPECT_EQ(Settings::getMaxPoints(0, false), 40);
    EXPECT_EQ(Settings::getDecBonusPoints(0), 0.5f);
    EXPECT_EQ(Settings::getBotWinPercent(0), 70);
    EXPECT_EQ(Settings::getBotWinPercent(1), 50);
    EXPECT_EQ(Settings::getMinPoints(1, false), 7);
    EXPECT_EQ(Settings::getMaxPoints(1, true), 60);
    EXPECT_EQ(Settings::getDecPoints(1), 1.5f);
    EXPECT_EQ(Settings::getTimeForSelectEnemy(1), 30);
    expectDefaults(2);
    EXPECT_EQ(Settings::getParticipantsCount(), 10);
    EXPECT_FALSE(Settings::isBattleSimulationEnabled());
    EXPECT_EQ(Settings::getRewardsMultiplier(ArenaType::Gold), 3);
    EXPECT_EQ(Settings::getRewardsMultiplier(ArenaType::Common), 1);
    EXPECT_EQ(Settings::getMaxLeaguePoints(), 400);
}

} // namespace
