#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaHistoryLogic.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"

#include <algorithm>
#include <cstdlib>

namespace rating_arena::api {
namespace {

constexpr const char* kHistoryGroup = "history";
constexpr const char* kLastDefenceKey = "last_defence_log_timestamp";

using Record = proto_vantor::rating_arena::BattleRecord;
using Records = google::protobuf::RepeatedPtrField<Record>;

// Newest first, then cut to the configured size; the dropped oldest logs go.
template <class Logs> void sortAndCut(Logs& logs, const char* sizeKey) {
    std::stable_sort(logs.begin(), logs.end(),
                     [](const auto& a, const auto& b) { return a->time > b->time; });
    // Without a size the log keeps nothing, by design.
    const config::OptionalKeys optional;
    const int size = RatingArenaSettings::getConfig().getElem(sizeKey).getInt(0);
    if (static_cast<size_t>(std::max(size, 0)) < logs.size())
        logs.resize(static_cast<size_t>(std::max(size, 0)));
}

template <class Logs> void loadLogs(Logs& logs, const Records& records, const char* sizeKey) {
    for (const Record& record : records) {
        if (logs.size() >= RatingArenaHistoryLogic::kCapacity)
            break;
        auto log = std::make_unique<BattleLog>();
        log->time = record.timestamp();
        log->player.load(record.enemy());
        log->isWin = record.result() == proto_vantor::WIN;
        log->points = static_cast<uint32_t>(std::abs(static_cast<int64_t>(record.points_delta())));
        log->replayId = record.replay_id();
        log->reward.load(record.reward(), gameAPI::RewardedActivityType::Num, true);
        logs.push_back(std::move(log));
    }
    sortAndCut(logs, sizeKey);
}

} // namespace

RatingArenaHistoryLogic* RatingArenaHistoryLogic::get() {
    RatingArena* arena = RatingArena::get();
    return arena ? &arena->getHistoryLogic() : nullptr;
}

bool RatingArenaHistoryLogic::load(const proto_vantor::rating_arena::RatingArena& message) {
    clear();
    loadLogs(mAttackLogs, message.attack_history(), "attack_history_size");
    loadLogs(mDefenceLogs, message.defense_history(), "defense_history_size");
    const RatingArena* arena = RatingArena::get();
    mLastSeenDefenceTime = arena ? arena->getSavedData(kLastDefenceKey, kHistoryGroup).getInt64(0) : 0;
    return true;
}

void RatingArenaHistoryLogic::clear() {
    mAttackLogs.clear();
    mDefenceLogs.clear();
}

const RatingArenaHistoryLogic::Logs* RatingArenaHistoryLogic::logsOf(Type type) const {
    if (!VANTOR_CHECK_ENUM(Type, type, Type::Num))
        return nullptr;
    return type == Type::Attack ? &mAttackLogs : &mDefenceLogs;
}

uint32_t RatingArenaHistoryLogic::getLogsCount(Type type) const {
    const Logs* logs = logsOf(type);
    return logs ? static_cast<uint32_t>(logs->size()) : 0;
}

const BattleLog* RatingArenaHistoryLogic::getLog(Type type, int index) const {
    const Logs* logs = logsOf(type);
    if (!logs || !VANTOR_CHECK_NOT_BELOW((int)index, 0))
        return nullptr;
    // clang-format off
    const bool inRange = type == Type::Attack ? VANTOR_CHECK_NOT_ABOVE((int)index, (int)mAttackLogs.size()-1)
                                              : VANTOR_CHECK_NOT_ABOVE((int)index, (int)mDefenceLogs.size()-1);
    // clang-format on
    return inRange ? (*logs)[static_cast<size_t>(index)].get() : nullptr;
}

const BattleLog* RatingArenaHistoryLogic::findLog(Type type, const std::string& accountId) const {
    const Logs* logs = logsOf(type);
    if (!logs)
        return nullptr;
    for (const auto& log : *logs)
        if (accountId == log->player.getProfile().getAccountId().data())
            return log.get();
    return nullptr;
}

bool RatingArenaHistoryLogic::hasNewDefenceLogs() const {
    return !mDefenceLogs.empty() && static_cast<int64_t>(mDefenceLogs.front()->time) > mLastSeenDefenceTime;
}

void RatingArenaHistoryLogic::markDefenceLogsSeen() {
    if (mDefenceLogs.empty())
        return;
    mLastSeenDefenceTime = static_cast<int64_t>(mDefenceLogs.front()->time);
    if (RatingArena* arena = RatingArena::get())
        arena->setSavedData(mLastSeenDefenceTime, kLastDefenceKey, kHistoryGroup);
}

void RatingArenaHistoryLogic::addAttackLog(uint64_t time, const AttackPlayer& player, bool isWin,
                                           uint32_t points, const gameAPI::Reward& reward,
                                           const std::string& replayId) {
    if (mAttackLogs.size() >= kCapacity)
        return;
    auto log = std::make_unique<BattleLog>();
    log->time = time;
    log->player = player;
    log->isWin = isWin;
    log->points = points;
    log->reward = reward;
    log->replayId = replayId;
    mAttackLogs.push_back(std::move(log));
    sortAndCut(mAttackLogs, "attack_history_size");
}

} // namespace rating_arena::api
