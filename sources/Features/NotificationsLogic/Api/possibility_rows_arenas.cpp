// The arenas' and tournaments' rows, with the alliances' war ratings.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"

#include <cstdint>

namespace notifications_logic::api::possibility_rows {
namespace {

using FeatureType = gameAPI::Feature::Type;

// A value the rating arena saves under its node, readable without it.
int64_t ratingArenaSaved(const char* name, int64_t fallback) {
    return gameAPI::FeatureSavedData(FeatureType::RatingArena).get(name).getInt64(fallback);
}

// The place the rating shows against the one saved when it was last seen:
// never seen, or a real place that differs.
bool placeChanged(const char* savedName, uint32_t place) {
    const int64_t saved = ratingArenaSaved(savedName, -1);
    return saved == -1 || (place != 0 && saved != int64_t(place));
}

const alliances::api::Alliances* ownAlliances() {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    return alliances && alliances->hasAlliance() ? alliances : nullptr;
}

// The feature when its unlock condition is met.
template <class Arena> Arena* unlocked(Arena* arena) {
    return arena && arena->isUnlockConditionMet() ? arena : nullptr;
}

bool singleArenaAttention(uint32_t) {
    using State = single_arena::api::SingleArenaTournament::SingleArenaState;
    single_arena::api::SingleArena* arena = unlocked(single_arena::api::SingleArena::get());
    return arena && (arena->getArenaTournament().getState() == State::Finished ||
                     arena->getLeague().canClaimSeasonReward());
}

bool singleArenaTournamentActive(uint32_t) {
    const single_arena::api::SingleArena* arena = unlocked(single_arena::api::SingleArena::get());
    return arena && arena->getArenaTournament().isTournamentActive();
}

bool ratingArenaTokens(uint32_t) {
    rating_arena::api::RatingArena* arena = unlocked(rating_arena::api::RatingArena::get());
    return arena && arena->canShowNotification();
}

bool ratingArenaHistoryNew(uint32_t) {
    rating_arena::api::RatingArena* arena = unlocked(rating_arena::api::RatingArena::get());
    return arena && arena->getHistoryLogic().hasNewDefenceLogs();
}

bool ratingArenaRatingsNew(uint32_t) {
    rating_arena::api::RatingArena* arena = rating_arena::api::RatingArena::get();
    return arena && arena->getLeagueLogic().getSeasonEnd() != ratingArenaSaved("rating_arena_timestamp", 0);
}

// A running tournament with its common prize, or with the pass bought its
// premium prize, still to take in its collection stage; else a reachable
// bonus prize.
bool beginnersTournamentAttention(uint32_t) {
    using Tournament = tournaments_logic::api::BeginnersTournamentsLogic;
    const Tournament* tournament = Tournament::get();
    if (!tournament || !tournament->isActive(true))
        return false;
    if (tournament->getStage() == Tournament::kRewardsCollection &&
        (!tournament->isCommonRewardCollected() ||
         (tournament->isPassPurchased() && !tournament->isPremiumRewardCollected())))
        return true;
    return tournament->canCollectBonusPrize();
}

bool beginnersTournamentNew(uint32_t) {
    const auto* tournament = tournaments_logic::api::BeginnersTournamentsLogic::get();
    return tournament && tournament->isActive(true) && !tournament->isTournamentNumberSeen();
}

// Between its end and its collection deadline a prize still to take; else
// a reachable bonus.
bool championsTournamentAttention(uint32_t) {
    const auto* tournament = tournaments_logic::api::ChampionsTournamentsLogic::get();
    if (!tournament || !tournament->isActive(false))
        return false;
    const bool collecting =
        tournament->getSecondsToEnd() == 0 && tournament->getSecondsToCollectDeadline() > 0;
    if (collecting && (!tournament->isRewardDone(false) ||
                       (tournament->isPassPurchased() && !tournament->isRewardDone(true))))
        return true;
    return tournament->canCollectBonusPrize();
}

bool championsTournamentNew(uint32_t) {
    const auto* tournament = tournaments_logic::api::ChampionsTournamentsLogic::get();
    return tournament && tournament->isActive(false) && !tournament->isStartTimestampSeen();
}

bool allianceRatingsNew(uint32_t) {
    rating_arena::api::RatingArena* arena = rating_arena::api::RatingArena::get();
    return ownAlliances() && arena &&
           arena->getLeagueLogic().getSeasonEnd() != ratingArenaSaved("alliances_war_timestamp", 0);
}

bool alliancePlaceChanged(uint32_t) {
    const alliances::api::Alliances* alliances = ownAlliances();
    return alliances && placeChanged("alliances_war_place", alliances->getOwnAlliance()->getRatingPlace());
}

bool ratingArenaPlaceChanged(uint32_t) {
    rating_arena::api::RatingArena* arena = rating_arena::api::RatingArena::get();
    return placeChanged("rating_arena_place", arena ? arena->getRatingLogic().getPlace() : 0);
}

} // namespace

void setArenaRows(Table& rows) {
    rows[SingleArenaAttention] = &singleArenaAttention;
    rows[SingleArenaTournamentActive] = &singleArenaTournamentActive;
    rows[BeginnersTournamentAttention] = &beginnersTournamentAttention;
    rows[BeginnersTournamentNew] = &beginnersTournamentNew;
    rows[ChampionsTournamentAttention] = &championsTournamentAttention;
    rows[ChampionsTournamentNew] = &championsTournamentNew;
    rows[RatingArenaTokens] = &ratingArenaTokens;
    rows[RatingArenaHistoryNew] = &ratingArenaHistoryNew;
    rows[RatingArenaRatingsNew] = &ratingArenaRatingsNew;
    rows[AllianceRatingsNew] = &allianceRatingsNew;
    rows[AlliancePlaceChanged] = &alliancePlaceChanged;
    rows[RatingArenaPlaceChanged] = &ratingArenaPlaceChanged;
}

} // namespace notifications_logic::api::possibility_rows
