// One participant of a single arena tournament: an enemy the server sent or
// the player himself, with what the lists show, the squad it fights with, its
// points and the result of the current round. Main thread only; the
// tournament owns every participant, and copies are plain values.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"

#include <cstdint>
#include <string>

namespace proto_vantor {
class ArenaEnemy;
} // namespace proto_vantor

namespace single_arena::api {

class SingleArenaPlayer : public gameAPI::AlienProfile {
public:
    struct FinishRoundInfo {
        uint32_t selectTime = 0;
        uint32_t battleTime = 0;
        bool isWin = false;
        // "-" for a random result.
        std::string enemyName;
        uint32_t arenaPointsForRound = 0;
    };
    using BattledEnemies = SimpleArray<String, 16>;

    // An enemy; a level of 0 is reported and read as 1. Always true.
    // A missing level reads as 1 and is reported when `reportNoLevel` is
    // set: a tournament reports it once an answer.
    bool load(const proto_vantor::ArenaEnemy& info, bool reportNoLevel = true);
    // The player himself, from his account and profile.
    void loadFromOwnProfile(uint32_t points, bool premium);

    const char* getId() const { return mId.data(); }
    const std::string& getName() const { return mName; }
    uint32_t getLevel() const { return mLevel; }
    uint32_t getAvatarId() const { return mAvatarId; }
    // A copy of an enemy's squad; the player's own is built afresh from the
    // tournament formation and his inventories, leaving out what he no
    // longer has.
    gameAPI::Squad getSquad() const;
    uint32_t getPower() const;

    bool isOwn() const { return mIsOwn; }
    bool isOut() const { return mIsOut; }
    bool isPremium() const { return mIsPremium; }
    void setOut() { mIsOut = true; }
    void setPremium() { mIsPremium = true; }

    uint32_t getArenaPoints() const { return mArenaPoints; }
    uint32_t getArenaPointsForRound() const { return mFinishRoundInfo.arenaPointsForRound; }
    // A result was set this round, 0 points included.
    bool hasRoundResult() const { return mHasRoundResult; }
    const FinishRoundInfo& getFinishRoundInfo() const { return mFinishRoundInfo; }
    // The own player's battle against this participant: 0 none, 1 won, 2 lost.
    uint32_t getBattleResult() const { return mBattleResult; }
    void setBattleResult(uint32_t result) { mBattleResult = result; }
    // Server seconds at which this round's battle ends; 0 is none.
    int64_t endTimestamp() const { return mEndTimestamp; }
    void setEndTimestamp(int64_t timestamp) { mEndTimestamp = timestamp; }

    uint8_t getMark() const { return mMark; }
    // True only when the mark changed.
    bool setMark(uint8_t mark);

    // Points over a result not yet applied, or 1000 points or more, are
    // reported and stored all the same.
    void setFinishRoundInfo(uint32_t points, uint32_t selectTime, uint32_t battleTime,
                            const std::string& enemyName, bool isWin);
    // Adds the round's points and clears the round result (not its enemy).
    void applyRoundPoints();

    // An id already listed, or one past the list's 16 entries, is reported
    // and left out.
    void addBattledEnemy(const String& id);
    const BattledEnemies& getBattledEnemies() const { return mBattledEnemies; }

private:
    String mId;
    std::string mName;
    uint32_t mLevel = 1;
    gameAPI::Squad mSquad;
    uint32_t mSquadPower = 0;
    uint32_t mArenaPoints = 0;
    bool mIsOut = false;
    uint32_t mBattleResult = 0;
    int64_t mEndTimestamp = 0;
    uint32_t mAvatarId = 1;
    bool mIsOwn = false;
    bool mIsPremium = false;
    FinishRoundInfo mFinishRoundInfo;
    bool mHasRoundResult = false;
    uint8_t mMark = 0;
    BattledEnemies mBattledEnemies;
};

} // namespace single_arena::api
