// What the replay tests share: a battle of the harness whose log a writer
// records, the events a log holds, a listener of the reader that counts its
// answers, and loading a body through a real worker task. Main thread of the
// test; the fixture owns what it makes.
#pragma once

#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/Api/Replay/replay_log_format.h"
#include "tests/support/battle/battle_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace replay_test {

using battle::BattleEvent;
using battle::api::LogReplayReader;
using battle::api::LogReplayWriter;

// The events of an uncompressed log, read with the events' own decoder.
inline std::vector<BattleEvent> eventsOf(const MemoryBuffer& log) {
    std::vector<BattleEvent> events;
    MemoryBuffer in(log.getData(), log.getPosition(), MemoryBuffer::fReadOnly);
    in.setPosition(battle::api::replay_log::kEventsPos);
    BattleEvent event;
    while (battle::read(event, in))
        events.push_back(event);
    return events;
}

struct LoadRecorder : LogReplayReader::Listener {
    std::vector<bool> answers;
    void onReplayLoaded(bool success) override { answers.push_back(success); }
};

class ReplayTest : public battle_test::BattleTest {
protected:
    // The events these tests send name units that are not on the field, which
    // the commanders' energy would report; the energy is not what they check.
    void SetUp() override {
        BattleTest::SetUp();
        battle->field->getCommanderOrdersManager()->stop();
    }
    void TearDown() override {
        battle::api::testing::forgetLastReplay();
        BattleTest::TearDown();
    }

    // A writer on the harness battle's log, which has not started.
    std::unique_ptr<LogReplayWriter> makeWriter() {
        return std::make_unique<LogReplayWriter>(*battle->field, battle->field->getBattleLog());
    }
    void send(const BattleEvent& event) { battle->field->getBattleLog().onEvent(event); }

    // Loads the body and pumps frames until the worker's answer arrived.
    void load(LogReplayReader& reader, const std::string& body) {
        reader.setListener(&loaded);
        if (reader.load(body.data(), unsigned(body.size()))) {
            ASSERT_GE(
                frames.pumpUntilReal([&] { return reader.getState() != LogReplayReader::State::Loading; }),
                0);
        }
    }

    LoadRecorder loaded;
};

} // namespace replay_test
