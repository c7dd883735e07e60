#include "sources/Features/Arenas/SingleArena/Api/SingleArenaOfflineSimulator.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Arenas/SingleArena/Api/single_arena_protocol.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstring>

namespace single_arena::api {
namespace {

using State = SingleArenaTournament::SingleArenaState;

constexpr const char* kUid = "UID";
constexpr const char* kTimestamp = "TIMESTAMP";
constexpr const char* kRound = "ROUND";
constexpr const char* kPointsForRound = "POINTS_FOR_ROUND";
constexpr const char* kCountry = "COUNTRY";
constexpr const char* kEnemyTimestamp = "ENEMY_TS.";
constexpr const char* kEnemyPoints = "ENEMY_PS.";
constexpr const char* kBattledEnemies = "BATTLED_ENEMIES_UID";
constexpr const char* kBattledResults = "BATTLED_ENEMIES_RESULT";
constexpr const char* kPremiumPlayers = "PREMIUM_PLAYERS_UID";
constexpr const char* kMarkedPlayers = "MARKED_PLAYERS_UID";
constexpr const char* kEnemiesBattledEnemies = "BATTLED_ENEMIES_VS_ENEMIES_UID";
constexpr uint32_t kMinCountry = 2;
constexpr uint32_t kMaxCountry = 47;

int64_t now() {
    return api_tools::getServerTime();
}

SingleArenaPlayer* findPlayer(const SingleArenaOfflineSimulator::Players& players, const std::string& id) {
    for (const auto& player : players)
        if (id == player->getId())
            return player.get();
    return nullptr;
}

uint32_t toPoints(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, UINT32_MAX));
}

// A "." would split the save path and could meet another id's node: such
// an id is not kept.
bool hasDot(const char* id) {
    return std::strchr(id, '.') != nullptr;
}

// "R_%d P_%d time_%d_ago place_%d" after a tag.
void logRound(const char* tag, const SingleArenaTournament& tournament) {
    LOG_INFO("--- %s --- R_%u P_%u time_%lld_ago place_%u", tag, tournament.getRound(),
             tournament.getOwnPoints(), static_cast<long long>(now() - tournament.getRoundStartTimestamp()),
             tournament.getOwnPlayerIndex() + 1);
}

} // namespace

void SingleArenaOfflineSimulator::clear() {
    mData.clear("", kArenaGroup);
}

void SingleArenaOfflineSimulator::loadPlayersState(Players& players) {
    const std::vector<std::string> battled = mData.getStrings(kBattledEnemies, kArenaGroup);
    const std::vector<int64_t> results = mData.getArray(kBattledResults, kArenaGroup);
    for (size_t i = 0; i < battled.size(); ++i)
        if (SingleArenaPlayer* player = findPlayer(players, battled[i]))
            player->setBattleResult(i < results.size() && results[i] == 1 ? 1 : 2);

    if (mData.get(kPremiumPlayers, kArenaGroup).isValid()) {
        for (const std::string& id : mData.getStrings(kPremiumPlayers, kArenaGroup))
            if (SingleArenaPlayer* player = findPlayer(players, id))
                player->setPremium();
    } else {
        _drawPremiumPlayers(players);
    }

    for (const std::string& id : mData.getStrings(kMarkedPlayers, kArenaGroup))
        if (SingleArenaPlayer* player = findPlayer(players, id))
            player->setMark(1);

    // The battled list refuses, with a report, what exceeds it.
    const std::vector<std::string> pairs = mData.getStrings(kEnemiesBattledEnemies, kArenaGroup);
    for (size_t j = 0; j + 1 < pairs.size(); j += 2)
        if (SingleArenaPlayer* player = findPlayer(players, pairs[j]))
            player->addBattledEnemy(String(pairs[j + 1].c_str()));
}

void SingleArenaOfflineSimulator::_drawPremiumPlayers(Players& players) {
    std::vector<SingleArenaPlayer*> candidates;
    for (const auto& player : players)
        if (!player->isOwn())
            candidates.push_back(player.get());
    const int drawn =
        math::randomInt(SingleArenaSettings::getEnemiesPremiumMin(), SingleArenaSettings::getEnemiesPremiumMax());
    const size_t count = std::min(static_cast<size_t>(std::max(drawn, 0)), candidates.size());
    std::vector<std::string> chosen;
    for (size_t n = 0; n < count; ++n) {
        const auto index = static_cast<size_t>(math::randomInt(0, static_cast<int>(candidates.size()) - 1));
        candidates[index]->setPremium();
        chosen.emplace_back(candidates[index]->getId());
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    mData.setStrings(chosen, kPremiumPlayers, kArenaGroup);
}

void SingleArenaOfflineSimulator::onStartRound(int64_t arenaStart, int64_t roundStart, uint32_t round,
                                               int64_t points, uint32_t country,
                                               const std::vector<SingleArenaPlayer*>& active,
                                               bool withResults) {
    LOG_INFO("--- SingleArena: save time=%lldsec ago, round=%u, points=%lld",
             static_cast<long long>(now() - roundStart), round, static_cast<long long>(points));
    mData.clear("", kRoundGroup);
    mData.set(arenaStart, kUid, kRoundGroup);
    mData.set(roundStart, kTimestamp, kRoundGroup);
    mData.set(int64_t(round), kRound, kRoundGroup);
    mData.set(points, kPointsForRound, kRoundGroup);
    mData.set(int64_t(country), kCountry, kRoundGroup);
    const int64_t timestamp = roundStart;
    for (const SingleArenaPlayer* enemy : active) {
        if (*enemy->getId() == 0 || enemy->isOwn() || !VANTOR_CHECK(!hasDot(enemy->getId())))
            continue;
        const std::string endKey = std::string(kEnemyTimestamp) + enemy->getId();
        const std::string pointsKey = std::string(kEnemyPoints) + enemy->getId();
        if (!withResults) {
            mData.set(int64_t(0), endKey.c_str(), kRoundGroup);
            mData.set(int64_t(0), pointsKey.c_str(), kRoundGroup);
        } else if (enemy->endTimestamp() > 0) {
            // A result may land in the second the round starts.
            VANTOR_CHECK(enemy->endTimestamp() >= timestamp);
            mData.set(enemy->endTimestamp(), endKey.c_str(), kRoundGroup);
            mData.set(int64_t(enemy->getArenaPointsForRound()), pointsKey.c_str(), kRoundGroup);
        }
    }
}

void SingleArenaOfflineSimulator::savePointsForRound(int64_t points) {
    mData.set(points, kPointsForRound, kRoundGroup);
}

void SingleArenaOfflineSimulator::saveBattledEnemies(
    const std::vector<std::pair<std::string, bool>>& battled) {
    std::vector<std::string> ids;
    std::vector<int64_t> results;
    for (const auto& [id, won] : battled) {
        ids.push_back(id);
        results.push_back(won ? 1 : 0);
    }
    mData.setStrings(ids, kBattledEnemies, kArenaGroup);
    mData.setArray(results, kBattledResults, kArenaGroup);
}

void SingleArenaOfflineSimulator::saveMarkedPlayers(const Players& players) {
    std::vector<std::string> ids;
    for (const auto& player : players)
        if (player->getMark() != 0)
            ids.emplace_back(player->getId());
    mData.setStrings(ids, kMarkedPlayers, kArenaGroup);
}

void SingleArenaOfflineSimulator::saveEnemiesBattledEnemies(const std::vector<SingleArenaPlayer*>& players) {
    std::vector<std::string> pairs;
    for (const SingleArenaPlayer* player : players)
        for (const String& enemy : player->getBattledEnemies()) {
            pairs.emplace_back(player->getId());
            pairs.emplace_back(enemy.data());
        }
    mData.setStrings(pairs, kEnemiesBattledEnemies, kArenaGroup);
}

void SingleArenaOfflineSimulator::apply(SingleArenaTournament& tournament,
                                        const std::function<void()>& completion) {
    // A player already out has no rounds to play.
    if (tournament.getState() == State::Finished)
        return _finish(tournament, true, completion);
    tournament.setState(State::SelectEnemy);
    const int64_t uid = mData.get(kUid, kRoundGroup).getInt64(0);
    const int64_t timestamp = mData.get(kTimestamp, kRoundGroup).getInt64(0);
    const int64_t round = mData.get(kRound, kRoundGroup).getInt64(0);
    const int64_t points = mData.get(kPointsForRound, kRoundGroup).getInt64(-1);
    const int64_t country = mData.get(kCountry, kRoundGroup).getInt64(0);
    const int64_t currentTime = now();
    LOG_INFO("--- \n---\nstart arena - %lldsec\nstart round - %lldsec\nround - %lld\npoints - %lld",
             static_cast<long long>(currentTime - uid), static_cast<long long>(currentTime - timestamp),
             static_cast<long long>(round), static_cast<long long>(points));
    if (tournament.mRound > SingleArenaTournament::kRoundsCount) {
        tournament.setState(State::Finished);
        return _finish(tournament, true, completion);
    }
    if (uid != tournament.mArenaStartTimestamp || round != tournament.mRound) {
        LOG_INFO("--- SingleArena: wrong arena uid or round num.");
        return _finish(tournament, false, completion);
    }
    if (country >= kMinCountry && country <= kMaxCountry)
        tournament.mCountry = static_cast<uint32_t>(country);
    if (!VANTOR_CHECK(timestamp != 0)) {
        LOG_INFO("--- SingleArena: round start time is zero.");
        return _finish(tournament, false, completion);
    }
    if (!VANTOR_CHECK(timestamp < currentTime)) {
        LOG_INFO("--- SingleArena: wrong round start time.");
        return _finish(tournament, false, completion);
    }
    tournament.mRoundStartTimestamp = timestamp;
    if (points != -1) {
        tournament.mEnemyChosen = true;
        tournament.mPointsForRound = toPoints(points);
    }
    tournament._updatePlaces();
    for (const auto& enemy : tournament.mPlayers) {
        if (enemy->isOwn() || enemy->isOut() || hasDot(enemy->getId()))
            continue;
        const plist::Elem end = mData.get((std::string(kEnemyTimestamp) + enemy->getId()).c_str(), kRoundGroup);
        const plist::Elem result = mData.get((std::string(kEnemyPoints) + enemy->getId()).c_str(), kRoundGroup);
        if (end.isValid())
            enemy->setEndTimestamp(end.getInt64(0));
        // A result only for a battle whose end was known: the snapshot taken
        // at the round start holds zeros.
        if (result.isValid() && enemy->endTimestamp() > 0)
            enemy->setFinishRoundInfo(toPoints(result.getInt64(0)), 0, 0, "-", false);
    }
    tournament._updateEnemiesOnStartBattle([this, &tournament, uid, country = toPoints(country), completion] {
        _processRound(tournament, uid, country, completion);
    });
    logRound("stt", tournament);
}

void SingleArenaOfflineSimulator::_processRound(SingleArenaTournament& tournament, int64_t uid,
                                                uint32_t country, const std::function<void()>& completion) {
    if (tournament.getState() == State::Finished)
        return completion();
    int64_t latest = tournament.mRoundStartTimestamp;
    for (const SingleArenaPlayer* player : tournament.getActivePlayers())
        if (!player->isOwn())
            latest = std::max(latest, player->endTimestamp());
    if (latest >= now()) {
        logRound("stp", tournament);
        tournament._updatePlaces();
        tournament._onStartRound(tournament.mRoundStartTimestamp);
        return completion();
    }
    // The round ended while the game was away: the player keeps only what
    // he had earned before.
    tournament._closeRound();
    if (tournament.mRound > SingleArenaTournament::kRoundsCount) {
        tournament.setState(State::Finished);
        logRound("fin", tournament);
        tournament.mEnemyChosen = false;
        return completion();
    }
    if (tournament.getState() == State::Finished) {
        logRound("ded", tournament);
        tournament.mEnemyChosen = false;
        return completion();
    }
    // The next round began when the last battle of this one ended.
    tournament.mRoundStartTimestamp = latest;
    tournament.mEnemyChosen = false;
    onStartRound(uid, latest, tournament.mRound, -1, country, tournament.getActivePlayers(), false);
    tournament._updateEnemiesOnStartBattle([this, &tournament, uid, country, completion] {
        onStartRound(uid, tournament.mRoundStartTimestamp, tournament.mRound, -1, country,
                     tournament.getActivePlayers(), true);
        logRound("upd", tournament);
        _processRound(tournament, uid, country, completion);
    });
}

void SingleArenaOfflineSimulator::_finish(SingleArenaTournament& tournament, bool success,
                                          const std::function<void()>& completion) {
    if (!success) {
        tournament.setState(State::Inactive);
        protocol::action_cancelArena();
    }
    completion();
}

} // namespace single_arena::api
