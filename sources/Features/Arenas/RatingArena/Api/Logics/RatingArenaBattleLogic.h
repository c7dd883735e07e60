// The rating arena's battles: the enemy pool, the attack and defence
// formations, the attack-token timer and the free refresh, and an attack
// from the choice of an opponent through the battle context and the owner
// actions to the applied result. Main thread only; the rating arena owns
// the logic, the logic its opponents.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace proto_vantor::rating_arena {
class EnemyPool;
class RatingArena;
} // namespace proto_vantor::rating_arena

namespace battle::api {
struct AttackContext;
struct FinishInfo;
} // namespace battle::api

namespace rating_arena::api {

// One side of the last battle's result, as the result block shows it.
struct BattleResultSide {
    String name;
    uint32_t avatar = 0;
    uint32_t level = 0;
    uint32_t campaignProgress = 0;
    uint32_t pointsBefore = 0;
    uint32_t pointsAfter = 0;
    uint32_t pointsDelta = 0;
    uint64_t alliancePointsBefore = 0;
    uint64_t alliancePointsAfter = 0;
    uint32_t alliancePointsDelta = 0;
    bool isWinner = false;
    bool inAlliance = false;
};

class RatingArenaBattleLogic {
public:
    using RefreshCallback = std::function<void(bool)>;
    // A pool keeps at most this many opponents, the first of the answer.
    static constexpr int kMaxEnemies = 50;
    // The formation the arena attacks with when none is saved yet.
    using MainFormation = std::function<gameAPI::Formation()>;

    // The arena's logic; null without the arena.
    static RatingArenaBattleLogic* get();
    static void setMainFormation(MainFormation formation);

    // Always true.
    bool load(const proto_vantor::rating_arena::RatingArena& message);
    void clear();
    // False, keeping the list, for a pool without enemies; otherwise the
    // pool replaces the list and the answer is whether the next free
    // refresh lies ahead.
    bool _loadEnemyPool(const proto_vantor::rating_arena::EnemyPool& pool);

    uint32_t getPlayersCount() const { return static_cast<uint32_t>(mPlayers.size()); }
    // A shared empty player after a report for an index out of range.
    const AttackPlayer& getPlayer(uint32_t index) const;
    // 0 after a report for an unknown account.
    uint32_t getPlayerIndex(const std::string& accountId) const;
    uint32_t getMaxDifficulty() const { return mMaxDifficulty; }
    // Not attacked yet, and the player holds a token.
    bool canAttack(uint32_t index) const;
    void setOpponent(uint32_t index);
    const AttackPlayer& getOpponent() const;
    gameAPI::Reward getReward(uint32_t index, bool withPoints) const;

    bool canUpdateEnemiesForFree() const;
    bool canUpdateEnemiesForGold() const;
    // Each answers whether it was allowed; the callback hears whether the
    // answered pool had enemies (a gold refresh spends exactly then).
    bool updateEnemiesForFree(RefreshCallback callback);
    bool updateEnemiesForGold(RefreshCallback callback);
    uint32_t getSecondsUntilFreeRefresh() const;
    uint32_t getSecondsUntilNextToken() const;

    const gameAPI::Formation& getDefenceFormation() const { return mDefenceFormation; }
    // Keeps the formation, runs the defence hooks and records the action,
    // with or without an arena.
    void saveDefenceFormation(const gameAPI::Formation& formation);
    // False only for the last unit of the defence formation the player still
    // owns.
    bool canConsumeUnit(uint32_t uid) const;

    void fillBattleContext(battle::api::AttackContext& context);
    void fillDefenceBattleContext(battle::api::AttackContext& context);
    void getBattleReward(gameAPI::BattleResult result, gameAPI::Reward& reward) const;
    void saveFormation(const gameAPI::Formation::Pairs& units, const gameAPI::Formation::Pairs& commanders);
    void onBattleFinished(const battle::api::FinishInfo& finish);

    const BattleResultSide& getOwnResult() const { return mOwnResult; }
    const BattleResultSide& getEnemyResult() const { return mEnemyResult; }
    uint32_t getOwnPlaceBefore() const { return mOwnPlaceBefore; }
    uint32_t getOwnPlaceAfter() const { return mOwnPlaceAfter; }
    uint32_t getEnemyPlaceBefore() const { return mEnemyPlaceBefore; }
    uint32_t getEnemyPlaceAfter() const { return mEnemyPlaceAfter; }

    // Run after every change of the defence formation, whether a logic exists
    // or not: the auto-rise plans that spare its last unit are rebuilt there.
    // The handle removes the hook.
    using DefenceChangedHook = std::function<void()>;
    static int addDefenceChangedHook(DefenceChangedHook hook);
    static void removeDefenceChangedHook(int handle);

    // A logic of its own for tests of the layers that read it without an
    // arena; get() answers it while no arena exists.
    struct testing {
        static RatingArenaBattleLogic* create();
        static void remove();
        static void setNextTokenTime(int64_t time);
        // The records of the last battle, as a finished attack leaves them.
        static void setLastBattle(const BattleResultSide& own, const BattleResultSide& enemy,
                                  uint32_t ownPlaceBefore, uint32_t ownPlaceAfter);
    };

private:
    void _updateTokensTimer();
    void _updateEnemiesTimer();
    void _updateEnemiesImpl(RefreshCallback callback, bool forGold);
    void _prepareBattleResult(bool won);
    uint32_t pointsFor(const AttackPlayer& player) const;

    gameAPI::Formation mAttackFormation;
    gameAPI::Formation mDefenceFormation;
    std::vector<std::unique_ptr<AttackPlayer>> mPlayers;
    uint32_t mMaxDifficulty = 6;
    uint32_t mOpponentPlayerIndex = 0;
    uint32_t mPointsBeforeBattle = 0;
    int64_t mNextTokenTime = 0;
    int64_t mNextFreeRefreshTime = 0;
    BattleResultSide mOwnResult;
    BattleResultSide mEnemyResult;
    uint32_t mOwnPlaceBefore = 0;
    uint32_t mOwnPlaceAfter = 0;
    uint32_t mEnemyPlaceBefore = 0;
    uint32_t mEnemyPlaceAfter = 0;
    // Forgotten with the logic, so a late answer reaches nothing.
    gameAPI::protocol::Handle mRefreshRequest;
};

} // namespace rating_arena::api
