// A live battle recorded through the translators, its body read back by a
// worker task and played by the executor into the replay translator: every
// view gets what the replay log holds of its squad or ability, and the same
// battle gives the same body every time.
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_fixture.h"
#include "tests/support/base/paths.h"
#include "tests/support/battle/recording_views.h"
#include "tests/support/battle/six_aside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace round_trip_test {

using battle::BattleEvent;
using battle::api::ReplayExecutor;
using battle::proxy::BattlefieldReplayTranslator;
using namespace battle_test;

// A live run: what its views got and the body its writer made.
struct Recording {
    RecordingBattlefieldView views;
    std::string body;
    std::string md5;
    std::vector<BattleEvent> recorded;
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

class RoundTrip : public replay_test::ReplayTest {
protected:
    std::unique_ptr<Recording> record(uint64_t seed) {
        auto recording = std::make_unique<Recording>();
        std::unique_ptr<battle::api::LogReplayWriter> writer;
        SixAside six(seed, [&](SixAside& battle) {
            battle.translator().addListener(&recording->views);
            writer = std::make_unique<battle::api::LogReplayWriter>(*battle.battle().field,
                                                                    battle.battle().field->getBattleLog());
        });
        writer->start();
        six.run();
        writer->finish();
        const MemoryBuffer& log = writer->getLog();
        recording->md5.assign(reinterpret_cast<const char*>(log.getData()) + battle::api::replay_log::kMD5Pos,
                              32);
        recording->recorded = replay_test::eventsOf(log);
        const MemoryBuffer body = writer->getCompressedData();
        recording->body.assign(reinterpret_cast<const char*>(body.getData()), body.getSize());
        // Off the battle's log before the battle goes.
        writer.reset();
        oracle::TempDir dir;
        oracle::writeFile(dir.file("body"), recording->body.data(), recording->body.size());
        const MemoryBuffer& stream = six.battle().events.bytes;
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
    for (int32_t type : {39, 40, 46})
        EXPECT_TRUE(std::any_of(live->recorded.begin(), live->recorded.end(),
                                [type](const BattleEvent& event) { return event.type == type; }))
            << type;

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
    battle::api::BattleContext noSlots;
    translator.createSquads({}, {}, &noSlots);
    for (int i = 0; i < 200 * 60 && !executor.isFinished(); ++i)
        executor.update(kStep);
    executor.update(kStep);
    EXPECT_EQ(1, finishes.finished);

    EXPECT_EQ(live->views.of("onSetPausedByOrder"), replayed.of("onSetPausedByOrder"));
    ASSERT_EQ(live->views.squads.size(), replayed.squads.size());
    for (const auto& [uid, view] : replayed.squads) {
        EXPECT_EQ(expectedLines(live->recorded, uid, false), view->lines) << uid;
        // What was recorded of the unit, its live view got in the same order.
        const auto liveLines = live->views.squads.at(uid)->events();
        auto at = liveLines.begin();
        for (const std::string& line : view->lines)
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

} // namespace round_trip_test
