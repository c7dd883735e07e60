// A live battle of six a side from the shared squads, recorded through the
// translators, its body read back by a worker task and played by the
// executor into the replay translator that places the recorded squads at
// their slots: every view gets what the replay log holds of its squad or
// ability, and the same battle gives the same body every time.
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_fixture.h"
#include "tests/support/base/paths.h"
#include "tests/support/battle/recording_views.h"
#include "tests/support/battle/six_aside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace round_trip_test {

using battle::BattleEvent;
using battle::api::ReplayExecutor;
using battle::api::ReplayInfo;
using battle::proxy::BattlefieldAPITranslator;
using battle::proxy::BattlefieldReplayTranslator;
using namespace battle_test;

// A live run: what its views got and the body its writer made.
struct Recording {
    RecordingBattlefieldView views;
    std::string body;
    std::string md5;
    std::vector<BattleEvent> recorded;
    // The squads as the replay names them, and the slots they stood at.
    ReplayInfo info;
    // The Python oracle's verdict on the body against the live stream.
    std::string oracle;
};

struct FinishCounter : ReplayExecutor::Listener {
    int finished = 0;
    void onBattleEvent(const BattleEvent&) override {}
    void onReplayFinished() override { ++finished; }
    void onReplaySpeedChanged(float) override {}
};

// What a view of `uid` should get of the recorded events: a squad view its
// unit's events but the creation, an ability view its ability's.
std::vector<std::string> expectedLines(const std::vector<BattleEvent>& recorded, int uid, bool ability) {
    std::vector<std::string> lines;
    for (const BattleEvent& event : recorded) {
        const bool abilityEvent =
            event.type > BattleEvent::AbilityCreated && event.type <= BattleEvent::MineExplosion;
        const bool unitEvent =
            event.type <= BattleEvent::UnitCommanderEnergy && event.type != BattleEvent::UnitCreated;
        if (event.firstId == uid && (ability ? abilityEvent : unitEvent))
            lines.push_back(eventLine(event));
    }
    return lines;
}

// Each squad placed at a slot gets its slot's position first.
std::map<int, std::string> slotPositionLines(const ReplayInfo& info) {
    std::map<int, std::string> lines;
    for (const auto& [squad, slots] : {std::pair{&info.attackPlayer.squad, &info.attackSlots},
                                       std::pair{&info.defensePlayer.squad, &info.defenseSlots}}) {
        for (const auto& [index, uid] : squad->getFormation().getUnits())
            lines[int(uid)] = eventLine(slotPosition(int(uid), (*slots)[index - 1].x, (*slots)[index - 1].y));
    }
    return lines;
}

class RoundTrip : public replay_test::ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        // A sixth slot, for six a side.
        plist::Elem point = game_test::configDict(10, "").getElem("slots_left").addDict(nullptr);
        point.addInt("x", 0);
        point.addInt("y", 20);
        giveOrder(CName::KRokossovsky, "aimed_fire_tanks");
        giveOrder(CName::GZhukov, "phosphorous_bomb_infantry");
        giveOrder(CName::WKeitel, "stunning_blow_infantry");
        giveOrder(CName::AJodl, "mortar_round");
        // KV-1s carry a ricochet beside their own abilities, and the
        // ricochet and the T-34's air strike fire whenever they may.
        plist::Elem kv1 = game_test::configDict(65, "stats.kv_1");
        kv1.removeElem("abilities");
        plist::Elem abilities = kv1.addArray("abilities");
        for (const char* ability : {"ricochet", "bomber", "aura_add_armor"})
            abilities.addString(nullptr, ability);
        for (const char* ability : {"ricochet", "air_strike"})
            alwaysTrigger(ability);
    }

    static void alwaysTrigger(const char* ability) {
        game_test::setConfigFloat(3, std::string(ability) + ".base_stats", "proc_chance_%", 100);
        const plist::Elem levels = game_test::configDict(3, ability).getElem("levels");
        for (unsigned i = 0; i < levels.getNumElems(); ++i) {
            plist::Elem level = levels.getElemAt(i);
            if (level.getElem("proc_chance_%").isValid()) {
                level.removeElem("proc_chance_%");
                level.addFloat("proc_chance_%", 100);
            }
        }
    }

    // Unwatched, nothing but the writer reads the battle's events: no views
    // and no stream for the oracle.
    std::unique_ptr<Recording> record(uint64_t seed, bool watched = true) {
        auto recording = std::make_unique<Recording>();
        Battle live(seed);
        BattlefieldAPITranslator translator(*live.field);
        live.field->addListener(&translator);
        if (watched)
            translator.addListener(&recording->views);
        else
            live.field->getBattleLog().removeListener(&live.events);
        auto writer = std::make_unique<battle::api::LogReplayWriter>(*live.field, live.field->getBattleLog());
        EXPECT_TRUE(
            live.context.load(&feature, attack("six_ussr_squad.textproto", "six_enemy_squad.textproto")));
        EXPECT_TRUE(live.field->init(&live.context, &live.manager, 90));
        live.field->setSpeed(true, true, 1);
        live.field->getCommanderOrdersManager()->setAutoUse(true);
        for (BattleUnit* unit : live.field->getUnits(Team::Both, -1, false))
            unit->start(nullptr, false);
        live.field->start();
        writer->start();
        live.runToFinish(95);
        writer->finish();
        recording->info = ReplayInfo::create(live.field->getBattleSeconds(), *live.field,
                                             uint32_t(live.field->getFinishInfo().result), &live.context);
        const MemoryBuffer& log = writer->getLog();
        recording->md5.assign(reinterpret_cast<const char*>(log.getData()) + battle::api::replay_log::kMD5Pos,
                              32);
        recording->recorded = replay_test::eventsOf(log);
        const MemoryBuffer body = writer->getCompressedData();
        recording->body.assign(reinterpret_cast<const char*>(body.getData()), body.getSize());
        // Off the battle's log before the battle goes.
        writer.reset();
        if (!watched)
            return recording;
        oracle::TempDir dir;
        oracle::writeFile(dir.file("body"), recording->body.data(), recording->body.size());
        const MemoryBuffer& stream = live.events.bytes;
        oracle::writeFile(dir.file("stream"), stream.getData(), stream.getPosition());
        recording->oracle = oracle::run(oracle::python() + " " + test_support::sourceDir() +
                                        "/tests/sources/Features/Battle/Api/Replay/replay_oracle.py check " +
                                        dir.file("body") + " " + dir.file("stream"))
                                .out;
        return recording;
    }
};

TEST_F(RoundTrip, ARecordedBattleReplaysIntoTheSameViewsAndTheSameBodyAgain) {
    const auto live = record(1);
    ASSERT_FALSE(live->recorded.empty());
    const std::string count = std::to_string(live->recorded.size());
    EXPECT_EQ("header 41 version 4\nmd5 ok\ncount " + count + "\nwalked " + count +
                  " to the end\nthinning ok\n",
              live->oracle);
    for (int32_t type : {BattleEvent::AbilityRicochet, BattleEvent::OrderSeveralTargets,
                         BattleEvent::OrderSingleTarget, BattleEvent::PausedByOrder})
        EXPECT_TRUE(std::any_of(live->recorded.begin(), live->recorded.end(),
                                [type](const BattleEvent& event) { return event.type == type; }))
            << type;
    // An air strike's bombs fell.
    std::set<int32_t> strikes;
    for (const BattleEvent& event : live->recorded)
        if (event.type == BattleEvent::AbilityCreated &&
            event.get<int32_t>(16) == int32_t(gameAPI::AbilityType::AirStrike))
            strikes.insert(event.firstId);
    EXPECT_TRUE(std::any_of(live->recorded.begin(), live->recorded.end(), [&](const BattleEvent& event) {
        return event.type == BattleEvent::BulletHitLasting && strikes.count(event.firstId) != 0;
    }));

    ReplayExecutor executor(&battle->manager);
    FinishCounter finishes;
    BattlefieldReplayTranslator translator;
    RecordingBattlefieldView replayed;
    executor.addListener(&finishes);
    executor.addListener(&translator);
    load(executor.getReader(), live->body);
    ASSERT_EQ(battle::api::LogReplayReader::State::Ready, executor.getReader().getState());
    translator.reset();
    translator.addListener(&replayed);
    battle::api::BattleContext recorded;
    battle::api::AttackContext squads;
    squads.ownerSquad = live->info.attackPlayer.squad;
    squads.enemySquad = live->info.defensePlayer.squad;
    ASSERT_TRUE(recorded.load(&feature, squads));
    translator.createSquads(live->info.attackSlots, live->info.defenseSlots, &recorded);
    const std::map<int, std::string> placed = slotPositionLines(live->info);
    EXPECT_EQ(12u, placed.size());
    for (int i = 0; i < 200 * 60 && !executor.isFinished(); ++i)
        executor.update(kStep);
    executor.update(kStep);
    EXPECT_EQ(1, finishes.finished);

    EXPECT_EQ(live->views.of("onSetPausedByOrder"), replayed.of("onSetPausedByOrder"));
    ASSERT_EQ(live->views.squads.size(), replayed.squads.size());
    for (const auto& [uid, view] : replayed.squads) {
        const std::vector<std::string> unitEvents = expectedLines(live->recorded, uid, false);
        std::vector<std::string> expected = unitEvents;
        if (const auto slot = placed.find(uid); slot != placed.end())
            expected.insert(expected.begin(), slot->second);
        EXPECT_EQ(expected, view->lines) << uid;
        // What was recorded of the unit, its live view got in the same order.
        const auto liveLines = live->views.squads.at(uid)->events();
        auto at = liveLines.begin();
        for (const std::string& line : unitEvents)
            ASSERT_NE(at = std::find(at, liveLines.end(), line), liveLines.end()) << uid << " " << line;
    }
    ASSERT_EQ(live->views.abilities.size(), replayed.abilities.size());
    for (const auto& [uid, view] : replayed.abilities) {
        EXPECT_EQ(expectedLines(live->recorded, int(uid), true), view->lines) << uid;
        EXPECT_EQ(live->views.abilities.at(uid)->lines, view->lines) << uid;
    }

    EXPECT_EQ(live->md5, record(1)->md5);
    expectGoldenText("round_trip_body_md5", live->md5 + "\n");
}

// Unwatched, the translators build only the events the writer keeps: its
// body is still byte for byte the watched battle's.
TEST_F(RoundTrip, AnUnwatchedBattleRecordsTheSameBody) {
    const auto unwatched = record(1, false);
    ASSERT_FALSE(unwatched->recorded.empty());
    expectGoldenText("round_trip_body_md5", unwatched->md5 + "\n");
    EXPECT_EQ(record(1)->body, unwatched->body);
}

} // namespace round_trip_test
