// The rating arena's players: opponents of the enemy pool and of past
// battles (AttackPlayer) and entries of the rating list (RatingPlayer),
// filled from the server's messages or standing for the player himself.
// Main thread only; the lists of the arena's logics own their records.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <string>

namespace proto_vantor::rating_arena {
class Enemy;
class RatingMember;
} // namespace proto_vantor::rating_arena

namespace rating_arena::api {

// 0 easy ... 5 boss; 6 none or invalid.
enum class PlayerDifficulty : int32_t { Easy, Normal, Hard, Elite, Impossible, Boss, Num };

// The key under "points_after_battle"; empty after a report for Num and
// above.
std::string difficultyToString(PlayerDifficulty difficulty);

class Player {
public:
    virtual ~Player() = default;
    // A copy of the player's own profile; the record stands for him.
    virtual void loadSelf();
    const gameAPI::AlienProfile& getProfile() const { return mProfile; }
    bool isSelf() const { return mIsSelf; }

protected:
    gameAPI::AlienProfile mProfile;
    bool mIsSelf = false;
};

class AttackPlayer : public Player {
public:
    // Always true.
    bool load(const proto_vantor::rating_arena::Enemy& enemy);
    virtual void clear();

    // The own record's follow resource 61.
    uint32_t getLeaguePoints() const;
    void setLeaguePoints(uint32_t points) { mLeaguePoints = points; }
    // The own record's is built anew from the strongest 7 units and 4
    // commanders on every call.
    gameAPI::Squad getSquad() const;
    uint32_t getPower() const { return getSquad().getPower(); }
    bool isAttacked() const { return mIsAttacked; }
    gameAPI::BattleResult getBattleResult() const { return mBattleResult; }
    PlayerDifficulty getDifficulty() const { return mDifficulty; }
    const gameAPI::Reward& getReward() const { return mReward; }
    // A victory or a defeat marks the opponent attacked; anything else is
    // reported and changes nothing.
    void setBattleResult(gameAPI::BattleResult result);

private:
    uint32_t mLeaguePoints = 0;
    gameAPI::Squad mSquad;
    bool mIsAttacked = false;
    gameAPI::BattleResult mBattleResult = gameAPI::BattleResult::Num;
    PlayerDifficulty mDifficulty = PlayerDifficulty::Num;
    gameAPI::Reward mReward;
};

class RatingPlayer : public AttackPlayer {
public:
    using AttackPlayer::load;
    // A record used before: place and badges reset, cleared, then filled.
    bool load(const proto_vantor::rating_arena::RatingMember& member);
    // A fresh record.
    bool _load(const proto_vantor::rating_arena::RatingMember& member);

    uint32_t getPlace() const { return mPlace; }
    void setPlace(uint32_t place) { mPlace = place; }
    uint32_t getFirstPlaceBadges() const { return mFirstPlaceBadges; }

private:
    uint32_t mPlace = 0;
    uint32_t mFirstPlaceBadges = 0;
};

} // namespace rating_arena::api
