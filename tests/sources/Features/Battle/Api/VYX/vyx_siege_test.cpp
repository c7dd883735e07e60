// A VYX siege on an owner enter of a VYX player: the script sends a tank
// down the middle road every 2 s of battle time until the enemy
// headquarters falls. The enemy headquarters' losses pay gears into the
// mission's save section; the victory resets the mission and removes the
// section (read back with Python's plistlib). The run's digest is a golden
// text.
#include "sources/Context/Features/neighbour_features.h"
#include "tests/support/battle/unit_event_poster.h"
#include "tests/support/battle/vyx_battle.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/saved_data.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <map>

namespace vyx_siege_test {

using namespace battle_test;
using battle::Team;
using gameAPI::Unit;
namespace vyx = battle::api::vyx_current_battle_context;

class VyxSiege : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(
            enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_vyx.textproto")));
        game_test::installBattleUnitStats();
        game_test::installBattleAbilityStats();
        game_test::installConfigPlist(10, "battle");
        game_test::installConfigPlist(9, "battle_auras");
        game_test::installConfigPlist(27, "vyx/siege");
        // Countries 1 and 2 hold 10 and 7 missions: the third's first is mission 17.
        game_test::installConfigText(54, "<key>campaign_missions_count</key><array><integer>0</integer>"
                                         "<integer>10</integer><integer>7</integer></array>");
        game_test::FakeCampaign::get()->setProgress(2, 0);
        vyx::testing::reset();
        vyx::testing::setLayout(true, false);
    }
    void TearDown() override {
        vyx::testing::reset();
        ContextTest::TearDown();
    }
};

TEST_F(VyxSiege, TanksEveryTwoSecondsTakeTheHeadquartersForGearsAndTheMissionStartsOver) {
    vyx::init(gameAPI::Feature::Type::Campaign, 0);
    ASSERT_EQ(5u, vyx::getGears());
    VYXBattle siege(3);
    VyxRecorder points;
    siege.field->addListener(&points);
    RecordingFeature feature;
    battle::api::AttackContext attack;
    attack.ownerSquad = vyxSquad({{Unit::Name::T34, Unit::Tier::Rare, 10, 31}});
    attack.enemySquad = vyxSquad({{Unit::Name::PanzerIv, Unit::Tier::Rare, 10, 41}}, {{1, 41}});
    ASSERT_TRUE(siege.context.load(&feature, attack));
    ASSERT_TRUE(siege.field->init(&siege.context, &siege.manager, 0));
    siege.field->updateHeadquartersHealthOfBothTeams();
    // The headquarters' hits reach the battle log as the translators post them.
    std::vector<std::unique_ptr<UnitEventPoster>> posters;
    for (battle::api::BattleUnit* unit : siege.field->getUnits(Team::Right, -1, false)) {
        posters.push_back(std::make_unique<UnitEventPoster>(*unit));
        unit->addListener(posters.back().get());
    }
    siege.field->start();

    int sent = 0;
    bool savedMidway = false;
    for (int step = 0; step < 120 * 60 && !siege.field->isFinished(); ++step) {
        if (siege.field->getBattleTime() >= 2.0f * float(sent)) {
            Unit tank;
            ASSERT_TRUE(tank.init(Unit::Name::T34, Unit::Tier::Rare, 10, true));
            const battle::EventPoint at = siege.field->getRoadPosition(Team::Left, &tank, 1, false, false);
            ASSERT_NE(siege.field->createBattleUnit(Team::Left, gameAPI::EquippedUnitWithState(tank), at,
                                                    false, false, 1),
                      nullptr);
            ++sent;
        }
        siege.step();
        if (!savedMidway && siege.field->getEarnedGears() > 0 && !siege.field->isFinished()) {
            const nlohmann::json data = game_test::savedFeatureData("Campaign");
            EXPECT_EQ(5 + siege.field->getEarnedGears(),
                      data["vyx_battle_context"]["17_gears"].get<unsigned>());
            savedMidway = true;
        }
    }
    ASSERT_TRUE(siege.field->isFinished());
    EXPECT_TRUE(savedMidway);
    EXPECT_EQ(0u, siege.listener.of("onBattleFinish").at(0).find("onBattleFinish result 0"));
    // Each percent the headquarters was seen to lose paid 2 gears, once.
    unsigned paid = 0;
    for (const std::string& line : points.lines)
        paid += line.compare(0, 6, "point ") == 0 ? unsigned(std::stoi(line.substr(6))) : 0;
    EXPECT_GT(paid, 100u);
    EXPECT_EQ(paid, siege.field->getEarnedGears());
    EXPECT_EQ(0u, paid % 2);
    // The mission starts over: its initial gears, and no section in the save.
    EXPECT_EQ(5u, vyx::getGears());
    EXPECT_EQ(nlohmann::json::object(), game_test::savedFeatureData("Campaign"));

    std::map<std::string, int> calls;
    for (const std::string& line : siege.listener.lines)
        ++calls[line.substr(0, line.find(' '))];
    std::string text = "finish " + finishText(siege.field->getFinishInfo()) + "\n";
    text += "tanks sent " + std::to_string(sent) + "\n";
    for (const auto& [call, count] : calls)
        text += "listener " + call + " x" + std::to_string(count) + "\n";
    for (const std::string& line : points.lines)
        text += line + "\n";
    text += "events " + std::to_string(siege.events.count()) + " md5 " + siege.events.md5() + "\n";
    for (const std::string& line : feature.calls)
        text += "feature " + line + "\n";
    expectGoldenText("vyx_siege", text);
}

} // namespace vyx_siege_test
