// The replay log: a seeded stream of every event type through the writer,
// checked by a Python oracle with zlib, hashlib and the events' own decoder,
// read back through a worker task; hostile bodies the oracle makes; the
// writer's thinning; the reader's clock windows.
#include "TolmarEngine/native/core/task.h"
#include "sources/Features/Battle/Api/Replay/unit_throttles.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/battle/event_stream.h"

#include <cstring>

namespace replay_test {
namespace {

using State = LogReplayReader::State;
using test_support::checkReport;
using test_support::logs;

std::string oracleCommand() {
    return oracle::python() + " " + test_support::sourceDir() +
           "/tests/sources/Features/Battle/Api/Replay/replay_oracle.py";
}

std::string bytesOf(const MemoryBuffer& buffer) {
    return {reinterpret_cast<const char*>(buffer.getData()), buffer.getSize()};
}

// Each recorded field, compared through the byte form both sides share.
void expectSameEvents(const std::vector<BattleEvent>& actual, const std::vector<BattleEvent>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i) + " type " + std::to_string(expected[i].type));
        EXPECT_EQ(actual[i].type, expected[i].type);
        EXPECT_EQ(actual[i].firstId, expected[i].firstId);
        EXPECT_EQ(actual[i].secondId, expected[i].secondId);
        EXPECT_EQ(actual[i].time, expected[i].time);
        EXPECT_EQ(std::memcmp(actual[i].payload, expected[i].payload, sizeof(actual[i].payload)), 0);
    }
}

class ReplayLog : public ReplayTest {
protected:
    // A body of the seeded stream, recorded from its 20th event on, and the
    // stream as the log delivered it.
    std::string recordSeededBattle(size_t count, battle_test::EventStream& delivered) {
        auto writer = makeWriter();
        battle->field->getBattleLog().addListener(&delivered);
        const std::vector<BattleEvent> stream = battle_test::seededStream(7, count);
        for (size_t i = 0; i < stream.size(); ++i) {
            if (i == 20)
                writer->start();
            send(stream[i]);
        }
        writer->finish();
        recorded = eventsOf(writer->getLog());
        battle->field->getBattleLog().removeListener(&delivered);
        return bytesOf(writer->getCompressedData());
    }

    std::vector<BattleEvent> recorded;
};

TEST_F(ReplayLog, SeededStreamRoundTripsThroughTheOracleAndAWorkerTask) {
    battle_test::EventStream delivered;
    const std::string body = recordSeededBattle(3000, delivered);

    oracle::TempDir dir;
    oracle::writeFile(dir.file("body"), body);
    oracle::writeFile(dir.file("stream"), delivered.bytes.getData(), delivered.bytes.getPosition());
    const oracle::Result checked =
        oracle::run(oracleCommand() + " check " + dir.file("body") + " " + dir.file("stream"));
    ASSERT_EQ(checked.status, 0);
    const std::string count = std::to_string(recorded.size());
    EXPECT_EQ(checked.out, "header 41 version 4\nmd5 ok\ncount " + count + "\nwalked " + count +
                               " to the end\nthinning ok\n");
    EXPECT_GT(recorded.size(), 1000u);
    EXPECT_LT(recorded.size(), 3000u);

    LogReplayReader reader;
    load(reader, body);
    EXPECT_EQ(reader.getState(), State::Ready);
    EXPECT_EQ(loaded.answers, std::vector<bool>{true});
    expectSameEvents(reader.getParsedEvents(), recorded);
    EXPECT_TRUE(logs().contains("Events parsed " + count + " of " + count));
}

TEST_F(ReplayLog, HostileBodiesEndFailedWithTheirReport) {
    battle_test::EventStream delivered;
    const std::string body = recordSeededBattle(200, delivered);
    oracle::TempDir dir;
    oracle::writeFile(dir.file("body"), body);
    ASSERT_EQ(oracle::run(oracleCommand() + " mutate " + dir.file("body") + " " + dir.path()).out, "15\n");

    const struct {
        const char* name;
        std::vector<std::string> reports;
    } cases[] = {
        {"version_3",
         {checkReport("replayVersion >= int32_t(ReplayInfo::REPLAY_MIN_VERSION_FOR_PLAY)"), "value '3'"}},
        {"version_5",
         {checkReport("replayVersion <= int32_t(ReplayInfo::REPLAY_WRITE_VERSION)"), "value '5'"}},
        {"count_1048577", {checkReport("eventsTotalCount <= replay_log::kMaxEvents"), "value '1048577'"}},
        {"count_1048576_empty",
         {checkReport("eventsTotalCount <= eventsBytes / replay_log::kMinEventSize"),
          "Number: 1048576, bytes: 0"}},
        {"byte_flipped", {checkReport("replayMD5 == actualMD5")}},
        {"md5_altered", {checkReport("replayMD5 == actualMD5")}},
        {"announces_10_holds_9",
         {checkReport("!\"Fail to parse event!\""), "Number: 9", "Events parsed 9 of 10"}},
        {"header_40", {"value '40'"}},
        {"header_minus_1", {"value '-1'"}},
        {"not_zlib", {"Fail to unzip data with size"}},
        {"bomb", {"output exceeds 104857600 bytes"}},
        {"shot_count_17", {"Number: 0", "Events parsed 0 of 1"}},
        {"mine_count_33", {"Number: 0", "Events parsed 0 of 1"}},
        {"time_back", {"Number: 1", "Events parsed 1 of 2"}},
        {"time_nan", {"Number: 1", "Events parsed 1 of 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        for (const std::string& report : c.reports)
            logs().expectLog(report);
        logs().expectLog("with expresion");
        LogReplayReader reader;
        loaded.answers.clear();
        load(reader, oracle::readFile(dir.file(c.name)));
        EXPECT_EQ(reader.getState(), State::Failed);
        EXPECT_EQ(loaded.answers, std::vector<bool>{false});
        EXPECT_TRUE(reader.getParsedEvents().empty());
        for (const std::string& report : c.reports)
            EXPECT_TRUE(logs().contains(report)) << report;
    }
}

TEST_F(ReplayLog, AnEmptyBodyFailsAtOnceAndASecondLoadIsRefused) {
    LogReplayReader reader;
    reader.setListener(&loaded);
    EXPECT_FALSE(reader.load("", 0));
    EXPECT_EQ(reader.getState(), State::Failed);
    EXPECT_EQ(loaded.answers, std::vector<bool>{false});

    logs().expectLog(checkReport("mState == State::Empty"));
    EXPECT_FALSE(reader.load("x", 1));
    EXPECT_EQ(loaded.answers.size(), 1u);
}

TEST_F(ReplayLog, AReaderDestroyedWhileItsTaskRunsTellsNobody) {
    battle_test::EventStream delivered;
    const std::string body = recordSeededBattle(3000, delivered);
    // A frame between the load and the end may answer a reader whose task
    // was quick: only answers after its end are wrong.
    size_t answered = 0;
    for (int i = 0; i < 8; ++i) {
        auto reader = std::make_unique<LogReplayReader>();
        reader->setListener(&loaded);
        ASSERT_TRUE(reader->load(body.data(), unsigned(body.size())));
        if (i % 2)
            frames.frame();
        answered = loaded.answers.size();
        reader.reset();
        frames.frame();
        EXPECT_EQ(loaded.answers.size(), answered) << "reader " << i;
    }
    ASSERT_TRUE(task::waitForActiveJobs(60000));
    frames.frame();
    EXPECT_EQ(loaded.answers.size(), answered);
}

// Events of unit 1 at the given times, each made by `fill`.
BattleEvent unitEvent(int32_t type, float time, int32_t unit = 1) {
    return BattleEvent(type, 0, unit, time);
}

TEST_F(ReplayLog, WriterThinsRepetitiveUnitEvents) {
    auto writer = makeWriter();
    writer->start();
    auto health = [](float time, int32_t value) {
        BattleEvent event = unitEvent(BattleEvent::UnitHealth, time);
        event.set<int32_t>(16, value);
        return event;
    };
    auto change = [](float time, float amount, uint8_t kind = 0) {
        BattleEvent event = unitEvent(BattleEvent::UnitHealthChange, time, 2);
        event.set<float>(16, amount);
        event.set<uint8_t>(20, kind);
        return event;
    };
    // Type 8 within 0.3 s: the first stays, unless the second tells 0.
    send(health(1.0f, 80));
    send(health(1.3f, 70));
    send(health(1.3f, 0));
    // Type 9 10, 20, 30 within 0.5 s, then 10 at 0.6 s: 10 and 60.
    send(change(2.0f, 10));
    send(change(2.2f, 20));
    send(change(2.4f, 30, 1));
    send(change(2.4f, 30));
    send(change(2.6f, 10));
    // Types 0, 17, 18 never; type 1 only without a slot.
    for (int32_t type : {BattleEvent::UnitLooks, BattleEvent::UnitForcedShot, BattleEvent::UnitFlags})
        send(unitEvent(type, 3.0f));
    for (int32_t slot : {3, -1}) {
        BattleEvent created = unitEvent(BattleEvent::UnitCreated, 3.0f, 5);
        created.set<int32_t>(20, slot);
        send(created);
    }
    // Moves: the 1st, 3rd, 5th; rotations: the 1st and 5th; of each unit.
    for (int i = 0; i < 5; ++i) {
        send(unitEvent(BattleEvent::UnitMove, 4.0f, 3));
        send(unitEvent(BattleEvent::UnitMove, 4.0f, 4));
    }
    for (int i = 0; i < 6; ++i)
        send(unitEvent(BattleEvent::UnitRotate, 5.0f, 3));
    // Teams: a unit's first, then changes; updates: when the stunned flag
    // turns.
    auto withLead = [](int32_t type, float time, int32_t value) {
        BattleEvent event = unitEvent(type, time, 6);
        event.set<int32_t>(16, value);
        return event;
    };
    for (int32_t team : {1, 1, 2})
        send(withLead(BattleEvent::UnitTeam, 6.0f, team));
    for (int32_t stunned : {1, 1, 0, 0})
        send(withLead(BattleEvent::UnitUpdate, 7.0f, stunned));
    writer->finish();

    std::vector<std::string> kept;
    for (const BattleEvent& event : eventsOf(writer->getLog())) {
        std::string line = std::to_string(event.type) + "@" + battle_test::number(event.time) + " u" +
                           std::to_string(event.secondId);
        if (event.type == BattleEvent::UnitHealth)
            line += " h" + std::to_string(event.get<int32_t>(16));
        if (event.type == BattleEvent::UnitHealthChange)
            line += " a" + battle_test::number(event.get<float>(16));
        kept.push_back(line);
    }
    const std::vector<std::string> expected = {
        "8@1 u1 h80", "8@1.3 u1 h0", "9@2 u2 a10", "9@2.6 u2 a60", "1@3 u5",  "3@4 u3",
        "3@4 u4",     "3@4 u3",      "3@4 u4",     "3@4 u3",       "3@4 u4",  "12@5 u3",
        "12@5 u3",    "11@6 u6",     "11@6 u6",    "15@7 u6",      "15@7 u6",
    };
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(writer->getEventsCount(), expected.size());
}

TEST_F(ReplayLog, EventsBeforeTheStartAppearOnceWithoutForgottenUnitsAndNothingAfterTheFinish) {
    auto writer = makeWriter();
    for (int32_t unit : {1, 2, 3, 2})
        send(unitEvent(BattleEvent::UnitDeath, 0.5f, unit));
    writer->forgetUnit(2);
    writer->start();
    writer->forgetUnit(3);
    send(unitEvent(BattleEvent::UnitDeath, 1.0f, 4));
    writer->finish();
    const unsigned size = writer->getLog().getPosition();
    send(unitEvent(BattleEvent::UnitDeath, 2.0f, 5));

    std::vector<int32_t> units;
    for (const BattleEvent& event : eventsOf(writer->getLog()))
        units.push_back(event.secondId);
    EXPECT_EQ(units, (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(writer->getLog().getPosition(), size);
    EXPECT_EQ(writer->getEventsCount(), 3u);
}

TEST_F(ReplayLog, ClockWindowsFindTheNextEventAndTellTheEnd) {
    auto writer = makeWriter();
    writer->start();
    for (float time : {1.0f, 1.0f, 2.0f, 3.0f})
        send(unitEvent(BattleEvent::UnitDeath, time));
    writer->finish();
    LogReplayReader reader;
    load(reader, bytesOf(writer->getCompressedData()));
    ASSERT_EQ(reader.getState(), State::Ready);
    const BattleEvent* events = reader.getParsedEvents().data();

    struct Window {
        float from, to;
        long first;
        unsigned count;
        bool finished;
    };
    // -1: nothing found.
    const Window windows[] = {
        {0.0f, 1.0f, 0, 0, false}, {1.0f, 1.5f, 0, 2, false}, {1.5f, 1.8f, 2, 0, false},
        {1.8f, 3.0f, 2, 1, false}, {3.0f, 3.0f, 3, 0, false}, {3.5f, 4.0f, -1, 0, true},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.from));
        unsigned count = 99;
        bool finished = false;
        const BattleEvent* first = reader.getEvents(count, finished, w.from, w.to);
        EXPECT_EQ(first ? first - events : -1, w.first);
        EXPECT_EQ(count, w.count);
        EXPECT_EQ(finished, w.finished);
    }
}

// Units' uids as battles give them (runs, negative ones, far apart): each
// keeps its own throttle while the table grows around it.
TEST(UnitThrottles, EachUnitKeepsItsThrottleAsTheTableGrows) {
    battle::api::UnitThrottles throttles;
    std::vector<int32_t> uids;
    for (int32_t i = 0; i < 300; ++i)
        uids.push_back(i % 3 == 0 ? 1000 + i : i % 3 == 1 ? -i : i * 65536);
    EXPECT_EQ(throttles.find(uids[0]), nullptr);
    for (size_t i = 0; i < uids.size(); ++i) {
        throttles.get(uids[i]).moveCount = uint32_t(i);
        // The last unit asked for and an earlier one, between the others.
        EXPECT_EQ(throttles.get(uids[i]).moveCount, uint32_t(i));
        EXPECT_EQ(throttles.get(uids[i / 2]).moveCount, uint32_t(i / 2));
    }
    for (size_t i = 0; i < uids.size(); ++i) {
        ASSERT_NE(throttles.find(uids[i]), nullptr) << uids[i];
        EXPECT_EQ(throttles.find(uids[i])->moveCount, uint32_t(i)) << uids[i];
    }
    EXPECT_EQ(throttles.find(7), nullptr);
    EXPECT_EQ(throttles.get(7).lastTeam, 2);
}

} // namespace
} // namespace replay_test
