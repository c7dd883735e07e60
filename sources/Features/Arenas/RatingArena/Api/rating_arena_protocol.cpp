#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"

#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

namespace rating_arena::api::protocol {
namespace {

namespace game = gameAPI::protocol;

proto_vantor::RatingArenaActions* arenaActions() {
    return game::createOwnerUserAction()->mutable_rating_arena_actions();
}

} // namespace

void unlockRatingArena() {
    game::createOwnerUserAction()->mutable_uncategorized_actions()->mutable_unlock_feature()->set_feature(
        proto_vantor::RATING_ARENA);
}

void ratingArenaSaveDefenseFormation(const gameAPI::Formation::Pairs& units,
                                     const gameAPI::Formation::Pairs& commanders) {
    gameAPI::fillFormation(
        units, commanders,
        arenaActions()->mutable_rating_arena_save_defense_formation()->mutable_formation());
}

void ratingArenaAttackStart(const gameAPI::Formation::Pairs& units,
                            const gameAPI::Formation::Pairs& commanders, const std::string& accountId) {
    proto_vantor::AttackStart* start = arenaActions()->mutable_rating_arena_attack_start();
    start->mutable_rating_arena_info()->set_account_id(accountId);
    gameAPI::fillFormation(units, commanders, start->mutable_formation());
}

void ratingArenaAttackFinish(gameAPI::BattleResult result, const std::string& accountId,
                             const std::string& replayId) {
    proto_vantor::AttackFinish* finish = arenaActions()->mutable_rating_arena_attack_finish();
    proto_vantor::RatingArenaAttackFinishInfo* info = finish->mutable_rating_arena_info();
    info->set_account_id(accountId);
    info->set_replay_id(replayId);
    finish->set_result(result == gameAPI::BattleResult::Win ? proto_vantor::WIN : proto_vantor::LOSE);
    finish->set_replay_id(replayId);
}

void ratingArenaCollectWelcomeReward(uint32_t leaguePoints) {
    arenaActions()->mutable_rating_arena_collect_welcome_reward()->set_league_points(leaguePoints);
}

uint32_t ratingArenaRefreshEnemyPool(bool isFree, EnemyPoolCallback callback) {
    proto_vantor::rating_arena::RefreshEnemyPoolRequest request;
    request.set_is_free(isFree);
    return game::_request<proto_vantor::rating_arena::RefreshEnemyPoolResponse>(
        std::move(callback), "/proto_gs_api/rating_arena/refresh_enemy_pool", request,
        game::InputPolicy::BlockInput, true);
}

uint32_t ratingArenaGetRating(RatingCallback callback) {
    return game::_request<proto_vantor::rating_arena::GetRatingResponse>(
        std::move(callback), "/proto_gs_api/rating_arena/get_rating",
        proto_vantor::rating_arena::GetRatingRequest(), game::InputPolicy::Background, true);
}

uint32_t alliancesGetRating(const std::string& allianceId, AllianceRatingCallback callback) {
    proto_vantor::alliance::GetAllianceRatingRequest request;
    request.set_alliance_id(allianceId);
    return game::_request<proto_vantor::alliance::GetAllianceRatingResponse>(
        std::move(callback), "/proto_gs_api/alliances/get_rating", request, game::InputPolicy::Background,
        true);
}

} // namespace rating_arena::api::protocol
