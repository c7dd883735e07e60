#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaRatingLogic.h"

#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"

#include <algorithm>
#include <string>

namespace rating_arena::api {

RatingArenaRatingLogic* RatingArenaRatingLogic::get() {
    RatingArena* arena = RatingArena::get();
    return arena ? &arena->getRatingLogic() : nullptr;
}

bool RatingArenaRatingLogic::load(const proto_vantor::rating_arena::RatingArena&) {
    clear();
    return true;
}

void RatingArenaRatingLogic::clear() {
    mPlayers.clear();
    mIsLoaded = false;
}

uint32_t RatingArenaRatingLogic::requestRatings(std::function<void()> callback) {
    if (!VANTOR_CHECK(callback))
        return 0;
    if (mIsLoaded) {
        callback();
        return 0;
    }
    mRequest =
        protocol::ratingArenaGetRating([this, callback = std::move(callback)](
                                           const proto_vantor::rating_arena::GetRatingResponse* response) {
            mRequest.reset();
            if (!response)
                return;
            applyRatings(*response);
            callback();
        });
    return mRequest.id();
}

void RatingArenaRatingLogic::applyRatings(const proto_vantor::rating_arena::GetRatingResponse& response) {
    mPlayers.clear();
    RatingPlayer::load(response.player());
    mPlace = RatingPlayer::getPlace();
    const auto listed = VANTOR_FIRST_NOT_ABOVE(response.players(), kMaxListed);
    mPlayers.reserve(listed.size() + 1);
    for (const proto_vantor::rating_arena::RatingMember& member : listed) {
        auto player = std::make_unique<RatingPlayer>();
        player->_load(member);
        mPlayers.push_back(std::move(player));
    }
    if (RatingPlayer::getPlace() == 0 && !mPlayers.empty()) {
        const uint32_t place = mPlayers.back()->getPlace() + 1;
        RatingPlayer::setPlace(place);
        auto self = std::make_unique<RatingPlayer>();
        self->_load(response.player());
        self->setPlace(place);
        mPlayers.push_back(std::move(self));
    }
    mIsLoaded = true;
}

const RatingPlayer* RatingArenaRatingLogic::findByPlace(uint32_t place) const {
    for (const auto& player : mPlayers)
        if (player->getPlace() == place)
            return player.get();
    return RatingPlayer::getPlace() == place ? this : nullptr;
}

RatingPlayer* RatingArenaRatingLogic::ownEntry() const {
    for (const auto& player : mPlayers)
        if (player->getPlace() == RatingPlayer::getPlace())
            return player.get();
    return nullptr;
}

void RatingArenaRatingLogic::rank() {
    std::stable_sort(mPlayers.begin(), mPlayers.end(), [](const auto& a, const auto& b) {
        if (a->getLeaguePoints() != b->getLeaguePoints())
            return a->getLeaguePoints() > b->getLeaguePoints();
        return a->getPower() > b->getPower();
    });
    uint32_t place = 0;
    for (const auto& player : mPlayers)
        player->setPlace(++place);
}

void RatingArenaRatingLogic::takeOwnEntry(const RatingPlayer& entry) {
    RatingPlayer::setPlace(entry.getPlace());
    setLeaguePoints(entry.getLeaguePoints());
    mPlace = entry.getPlace();
}

RatingArenaRatingLogic::BattlePlaces
RatingArenaRatingLogic::applyBattleResult(uint32_t ownPoints, const std::string& enemyAccountId) {
    BattlePlaces places;
    RatingPlayer* own = ownEntry();
    RatingPlayer* enemy = nullptr;
    for (const auto& player : mPlayers)
        if (player.get() != own && enemyAccountId == player->getProfile().getAccountId().data())
            enemy = player.get();
    if (own) {
        own->setLeaguePoints(ownPoints);
        places.ownBefore = own->getPlace();
    }
    if (enemy)
        places.enemyBefore = enemy->getPlace();
    rank();
    if (enemy)
        places.enemyAfter = enemy->getPlace();
    if (own) {
        places.ownAfter = own->getPlace();
        takeOwnEntry(*own);
    }
    return places;
}

void RatingArenaRatingLogic::addOwnPoints(uint32_t points) {
    RatingPlayer* own = ownEntry();
    if (own)
        own->setLeaguePoints(own->getLeaguePoints() + points);
    rank();
    if (own)
        takeOwnEntry(*own);
}

} // namespace rating_arena::api
