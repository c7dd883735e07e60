// Records the events of a running battle into a replay log: events before
// the start are kept and recorded when it starts, repetitive unit events are
// thinned per unit, and finishing writes the MD5 and the count into the
// header. The battle's thread; the writer listens to a battle log it does not
// own, and the compressed copy it hands out belongs to the caller.
#pragma once

#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/Replay/unit_throttles.h"

#include <cstdint>
#include <vector>

namespace battle {
class BattleLog;
}

namespace battle::api {

class Battlefield;

class LogReplayWriter : public battle::BattleEventListener {
public:
    // The battlefield must not have started (soft check). Joins the log's
    // listeners and writes the header with an empty MD5 and a count of 0.
    LogReplayWriter(const Battlefield& battlefield, battle::BattleLog& battleLog);
    ~LogReplayWriter() override;
    LogReplayWriter(const LogReplayWriter&) = delete;
    LogReplayWriter& operator=(const LogReplayWriter&) = delete;

    // Never the types no replay holds.
    battle::BattleEventTypes getHeardTypes() const override;
    // Moves, rotations, modifier changes, healths, health changes, teams and
    // updates, thinned by their head and first words; after finish nothing
    // is admitted.
    battle::BattleEventAdmitter getAdmitter(int32_t type) const override;
    // Buffers the event before the start, else records it unless thinned;
    // after finish nothing is taken. Admitted events only: those thinned by
    // their head are not checked again.
    void onBattleEvent(const battle::BattleEvent& event) override;

    // Starts recording, then records the buffered events in their order.
    void start();
    // Before the start only: drops the buffered events of the unit.
    void forgetUnit(int32_t unitUid);
    // Completes the header; later events are not appended.
    void finish();

    // The whole log as one zlib stream (getData, getSize); empty when
    // compression failed.
    MemoryBuffer getCompressedData() const;

    // The log so far; its length is the buffer's position.
    const MemoryBuffer& getLog() const { return mLog; }
    uint32_t getEventsCount() const { return mEventsCount; }
    bool isRecording() const { return mRecording; }
    bool isFinished() const { return mFinished; }

private:
    // The test of one thinned type: nothing after finish, everything before
    // the start (buffered events are thinned as the recording starts), else
    // what `Thins` says.
    template <bool (LogReplayWriter::*Thins)(const battle::BattleEventHead&)>
    static bool _admits(battle::BattleEventListener& listener, const battle::BattleEventHead& head);
    bool _keepsMove(const battle::BattleEventHead& head);
    bool _keepsRotation(const battle::BattleEventHead& head);
    bool _keepsModifiers(const battle::BattleEventHead& head);
    bool _keepsHealth(const battle::BattleEventHead& head);
    // Only changes of kind 0; one within the window of the unit's last
    // recorded one adds its amount to the next one recorded.
    bool _keepsHealthChange(const battle::BattleEventHead& head);
    bool _keepsTeam(const battle::BattleEventHead& head);
    bool _keepsUpdate(const battle::BattleEventHead& head);
    // False for the types no replay holds and the units of the slots.
    bool _shouldRecord(const battle::BattleEvent& event);
    // Records a kept health change with the amounts thinned out before it.
    void _recordHealthChange(const battle::BattleEvent& event);
    void _record(const battle::BattleEvent& event);

    battle::BattleLog& mBattleLog;
    MemoryBuffer mLog;
    uint32_t mMD5Pos = 0;
    uint32_t mEventsCountPos = 0;
    uint32_t mEventsCount = 0;
    bool mRecording = false;
    bool mFinished = false;
    std::vector<battle::BattleEvent> mBuffered;
    UnitThrottles mThrottles;
};

} // namespace battle::api
