#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaLeagueLogic.h"

#include "TolmarEngine/native/tools/string_tools.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <string>

namespace rating_arena::api {
namespace {

using gameAPI::resource::Type;

plist::Elem seasonRewardsOf(uint32_t league) {
    const plist::Elem rootElem =
        RatingArenaLeagueLogic::_getLeagueElem(league).getElem("season_rating_rewards");
    VANTOR_CHECK(rootElem.isValid());
    return rootElem;
}

} // namespace

RatingArenaLeagueLogic* RatingArenaLeagueLogic::get() {
    RatingArena* arena = RatingArena::get();
    return arena ? &arena->getLeagueLogic() : nullptr;
}

bool RatingArenaLeagueLogic::load(const proto_vantor::rating_arena::RatingArena& message) {
    mSeasonEnd = message.season_end_timestamp();
    mLeague = static_cast<uint32_t>(string_tools::toInt(message.instance_type().c_str()));
    PlayerProfile::get().setResourceAmount({Type::RatingArenaLeaguePoint, message.league_points()});
    mIsWelcomeRewardCollected = message.is_welcome_reward_collected();
    return true;
}

uint32_t RatingArenaLeagueLogic::getSecondsUntilSeasonEnd() const {
    return api_tools::getSecondsUntil(mSeasonEnd);
}

uint32_t RatingArenaLeagueLogic::getLeaguePoints() {
    return static_cast<uint32_t>(PlayerProfile::get().getResourceAmount(Type::RatingArenaLeaguePoint));
}

gameAPI::Reward RatingArenaLeagueLogic::getWelcomeReward(bool withPoints) const {
    // No welcome reward is an empty one, not a config fault.
    const plist::Elem configured = RatingArenaSettings::getConfig().getElem("welcome_rewards");
    gameAPI::Reward reward =
        configured.isValid() ? gameAPI::Reward::fromPlist(configured) : gameAPI::Reward();
    if (withPoints && mWelcomeLeaguePoints != 0 && RatingArena::get())
        reward.addItem(gameAPI::RewardItem(Type::RatingArenaLeaguePoint, mWelcomeLeaguePoints), true);
    return reward;
}

bool RatingArenaLeagueLogic::isWelcomeRewardCollected() const {
    return mIsWelcomeRewardCollected || getWelcomeReward(false).isEmpty();
}

void RatingArenaLeagueLogic::collectWelcomeReward() {
    if (!TOLMAR_SOFT_ASSERT(!mIsWelcomeRewardCollected))
        return;
    mIsWelcomeRewardCollected = true;
    getWelcomeReward(false).collect();
    if (RatingArenaRatingLogic* rating = RatingArenaRatingLogic::get())
        rating->addOwnPoints(mWelcomeLeaguePoints);
    protocol::ratingArenaCollectWelcomeReward(mWelcomeLeaguePoints);
    gameAPI::protocol::flushUserActions();
    mWelcomeLeaguePoints = 0;
}

uint32_t RatingArenaLeagueLogic::getLeaguesCount() {
    const uint32_t result = RatingArenaSettings::getConfig().getElem("rating_instances").getNumElems();
    return VANTOR_CHECK(result > 1) ? result : 0;
}

plist::Elem RatingArenaLeagueLogic::_getLeagueElem(uint32_t league) {
    const plist::Elem rootElem = RatingArenaSettings::getConfig().getElem("rating_instances");
    const uint32_t leagueNumber = league;
    if (!VANTOR_CHECK(rootElem.isValid()))
        return plist::Elem();
    if (!VANTOR_CHECK(leagueNumber <= rootElem.getNumElems()))
        return plist::Elem();
    return rootElem.getElem(std::to_string(league).c_str());
}

uint32_t RatingArenaLeagueLogic::getSeasonRewardsCount(uint32_t league) {
    return seasonRewardsOf(league).getNumElems();
}

gameAPI::Reward RatingArenaLeagueLogic::getSeasonReward(uint32_t league, uint32_t place) {
    const plist::Elem brackets = seasonRewardsOf(league);
    for (unsigned i = 0; i < brackets.getNumElems(); ++i) {
        const plist::Elem bracket = brackets.getElemAt(i);
        const auto since = static_cast<uint32_t>(bracket.getElem("place_since").getInt(0));
        const auto to = static_cast<uint32_t>(bracket.getElem("place_to").getInt(0));
        if (since <= place && place <= to)
            return gameAPI::Reward::fromPlist(bracket.getElem("rewards"));
    }
    return {};
}

uint32_t RatingArenaLeagueLogic::getBattlePowerMin(uint32_t league) {
    const plist::Elem elem = _getLeagueElem(league);
    return elem.isValid() ? static_cast<uint32_t>(elem.getElem("battle_power_min").getInt(1)) : 1;
}

uint32_t RatingArenaLeagueLogic::getPointsCoefficientPercent(uint32_t league) {
    const int percent = _getLeagueElem(league).getElem("points_after_battle_coefficient_percent").getInt(100);
    if (!VANTOR_CHECK_NOT_BELOW(percent, 0) || !VANTOR_CHECK_NOT_ABOVE(percent, 10000))
        return 100;
    return static_cast<uint32_t>(percent);
}

} // namespace rating_arena::api
