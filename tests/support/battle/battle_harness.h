// The battle page's set-up without a page, for battle tests: the unit
// (with the battle units' numbers and abilities), commander and battle configs
// (tests/fixtures/configs/battle.plist as config 10, battle_auras.plist as 9,
// battle_experiments.plist as 27), a manager of the test's own with queues 18, 26 and 27, a
// battle context of its own, squads from tests/fixtures/attack/, a seeded
// test battlefield made the default instance with recorders attached, and a
// clock of fixed 1/60 s steps; then a golden text per scenario under
// tests/fixtures/battle/, rewritten only with TOLMAR_UPDATE_GOLDEN=1. Main
// thread of the test; the fixture owns everything it makes.
#pragma once

#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "tests/support/base/paths.h"
#include "tests/support/battle/battle_recorders.h"
#include "tests/support/battle/line_battlefield.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace battle_test {

constexpr float kStep = 1.0f / 60.0f;

// Units' power weighs their health by `hp` (0: every unit has power 0).
inline void setPowerCoef(float hp) {
    for (const char* type : {"infantry", "tank", "artillery"})
        game_test::setConfigFloat(65, std::string("attr_power_coefs_by_class.") + type, "hp", hp);
    gameAPI::power_calc::loadCoefs();
}

// Compares with tests/fixtures/battle/<name>.txt, or rewrites it.
inline void expectGoldenText(const std::string& name, const std::string& text) {
    const std::string path = test_support::sourceDir() + "/tests/fixtures/battle/" + name + ".txt";
    const char* update = std::getenv("TOLMAR_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " (TOLMAR_UPDATE_GOLDEN=1 writes it)";
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << path;
}

// An attacking feature that records what battles tell it.
class RecordingFeature : public gameAPI::AttackingFeature {
public:
    std::vector<std::string> calls;
    // A lost battle counts as won, as the tutorial's opening battles may.
    bool countsLossesAsWins = false;

    Type getType() const override { return Type::Campaign; }
    gameAPI::BattleResult countedResult(gameAPI::BattleResult result) const override {
        return countsLossesAsWins ? gameAPI::BattleResult::Win : result;
    }
    void fillBattleContext(AttackContext&) override { calls.push_back("fillBattleContext"); }
    void onBattleFinished(const FinishInfo& info) override {
        calls.push_back("onBattleFinished " + finishText(info));
    }
    void getBattleReward(gameAPI::BattleResult, DebriefingContext&) override {
        calls.push_back("getBattleReward");
    }
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override {
        std::string line = "saveFormation";
        for (const auto& [position, uid] : units)
            line += " " + std::to_string(position) + ":" + std::to_string(uid);
        line += " |";
        for (const auto& [position, uid] : commanders)
            line += " " + std::to_string(position) + ":" + std::to_string(uid);
        calls.push_back(line);
    }
    std::vector<int32_t> getSpecialIds() const override { return {}; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return true; }
};

// A battle of its own: manager, context and battlefield (the test line
// unless told), made with `args`.
template <class Field = LineBattlefield> struct BattleOf {
    template <class... Args> explicit BattleOf(uint64_t seed, Args&&... args) {
        for (int queue :
             {Battlefield::kBattleQueue, Battlefield::kPauseQueue, Battlefield::kPauseViewQueue}) {
            const int capacity = queue == Battlefield::kBattleQueue ? 4096 : 128;
            manager.createQueue(queue, {capacity, 0.01f, 0.05f, "battle_test_queue"});
        }
        field = std::make_unique<Field>(std::forward<Args>(args)...);
        field->getRandom().seed(seed);
        field->addListener(&listener);
        field->getBattleLog().addListener(&events);
    }

    // `init` and `start` on the loaded context; false when init fails.
    bool begin(float duration) {
        if (!field->init(&context, &manager, duration))
            return false;
        field->start();
        return true;
    }
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            manager.update(kStep);
    }
    void runFor(float seconds) { step(int(seconds * 60.0f + 0.5f)); }
    // Steps until the battle finishes, at most `limit` seconds.
    void runToFinish(float limit) {
        for (int i = 0; i < int(limit * 60.0f) && !field->isFinished(); ++i)
            step();
    }
    // What a scenario's golden text holds.
    std::string summary() const {
        std::string text = "finish " + finishText(field->getFinishInfo()) + "\n";
        for (const std::string& line : listener.lines)
            text += "listener " + line + "\n";
        text += "events " + std::to_string(events.count()) + " md5 " + events.md5() + "\n";
        for (const auto& [type, count] : events.countByType)
            text += "event type " + std::to_string(type) + " x" + std::to_string(count) + "\n";
        return text;
    }

    VaryManager manager;
    BattleContext context;
    ListenerRecorder listener;
    EventStream events;
    std::unique_ptr<Field> field;
};
using Battle = BattleOf<>;

class BattleTest : public game_test::CommanderConfigTest {
protected:
    void SetUp() override {
        CommanderConfigTest::SetUp();
        game_test::installBattleUnitStats();
        game_test::installBattleAbilityStats();
        game_test::installConfigPlist(10, "battle");
        game_test::installConfigPlist(9, "battle_auras");
        game_test::installConfigPlist(27, "battle_experiments");
        battle = std::make_unique<Battle>(1);
        Battlefield::setDefaultInstance(battle->field.get());
    }
    void TearDown() override {
        if (battle) {
            Battlefield* field = battle->field.release();
            Battlefield::destroy(field);
        }
        battle.reset();
        CommanderConfigTest::TearDown();
    }

    // tests/fixtures/attack/<name> as a squad.
    static gameAPI::Squad squad(const std::string& name) {
        gameAPI::Squad side;
        EXPECT_TRUE(side.load(game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/" + name)))
            << name;
        return side;
    }
    static AttackContext attack(const std::string& owner, const std::string& enemy) {
        AttackContext context;
        context.ownerSquad = squad(owner);
        context.enemySquad = squad(enemy);
        return context;
    }

    // Loads the squads for the recording feature into the battle's context,
    // then init (a 90 s battle unless told) and start.
    void startBattle(const std::string& owner = "ussr_squad.textproto",
                     const std::string& enemy = "enemy_squad.textproto", float duration = 90) {
        ASSERT_TRUE(battle->context.load(&feature, attack(owner, enemy)));
        ASSERT_TRUE(battle->begin(duration));
    }

    RecordingFeature feature;
    std::unique_ptr<Battle> battle;
};

} // namespace battle_test
