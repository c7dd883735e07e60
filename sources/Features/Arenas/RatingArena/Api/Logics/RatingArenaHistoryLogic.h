// The rating arena's battle logs: the attacks the player started and the
// defences others fought against him, as the server sends them and as the
// client adds its own attacks; newest first, cut to the configured sizes,
// at most 64 of each. Main thread only; the rating arena owns the logic,
// the logic its logs.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace proto_vantor::rating_arena {
class RatingArena;
}

namespace rating_arena::api {

struct BattleLog {
    uint64_t time = 0;
    AttackPlayer player;
    bool isWin = false;
    uint32_t points = 0;
    std::string replayId;
    gameAPI::Reward reward;
};

class RatingArenaHistoryLogic {
public:
    enum class Type : int { Attack = 0, Defence = 1, Num = 2 };
    static constexpr size_t kCapacity = 64;

    // The arena's logic; null without the arena.
    static RatingArenaHistoryLogic* get();

    // Always true.
    bool load(const proto_vantor::rating_arena::RatingArena& message);
    void clear();

    // 0 after a report for an invalid kind.
    uint32_t getLogsCount(Type type) const;
    // Null after a report for an invalid kind or index.
    const BattleLog* getLog(Type type, int index) const;
    // The first log of the kind against that account; null when none.
    const BattleLog* findLog(Type type, const std::string& accountId) const;
    // The newest defence is newer than the last one the player saw.
    bool hasNewDefenceLogs() const;
    // The player saw the defence log: its newest time is kept in the save.
    void markDefenceLogsSeen();
    // Refused while the attack log is full.
    void addAttackLog(uint64_t time, const AttackPlayer& player, bool isWin, uint32_t points,
                      const gameAPI::Reward& reward, const std::string& replayId);

private:
    using Logs = std::vector<std::unique_ptr<BattleLog>>;
    // Null after a report for an invalid kind.
    const Logs* logsOf(Type type) const;

    Logs mAttackLogs;
    Logs mDefenceLogs;
    int64_t mLastSeenDefenceTime = 0;
};

} // namespace rating_arena::api
