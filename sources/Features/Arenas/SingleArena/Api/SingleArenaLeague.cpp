#include "sources/Features/Arenas/SingleArena/Api/SingleArenaLeague.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Units/league_bonus.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "sources/Features/Arenas/SingleArena/Api/single_arena_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <string>

namespace single_arena::api {
namespace {

using gameAPI::resource::Type;

constexpr uint32_t kHeadquarters = 0;

// A fresh feature loads after every season end the server has not rolled
// yet; the end counts once.
int64_t& lastFinishedSeasonEnd() {
    static int64_t seasonEnd = -1;
    return seasonEnd;
}

plist::Elem leagueEntry(uint32_t leagueNumber) {
    const plist::Elem root(config::getNum() > int(SingleArenaSettings::kConfig)
                               ? config::get(SingleArenaSettings::kConfig)
                               : nullptr);
    const plist::Elem rootElem = root.getElem("leagues");
    if (!VANTOR_CHECK(rootElem.isValid()) || !VANTOR_CHECK(leagueNumber < rootElem.getNumElems()))
        return plist::Elem(nullptr);
    return rootElem.getElemAt(leagueNumber);
}

void setLeaguePoints(uint64_t points) {
    PlayerProfile::get().setResourceAmount({Type::SingleArenaLeaguePoint, points});
}

} // namespace

SingleArenaLeague::SingleArenaLeague(SeasonTimer timer) : mTimer(std::move(timer)) {}

bool SingleArenaLeague::load(const proto_vantor::SingleArena* message,
                             std::function<void()> onSeasonFinished) {
    if (!message)
        return false;
    const int64_t now = api_tools::getServerTime();
    mSeasonStart = message->season_start_timestamp();
    mSeasonEnd = message->season_end_timestamp();
    mIsActive = mSeasonStart <= now && now <= mSeasonEnd;
    setLeague(message->league());
    setLeaguePoints(message->league_points());

    mSeasonReward = gameAPI::Reward();
    if (message != &proto_vantor::SingleArena::default_instance() && message->has_season_reward()) {
        const proto_vantor::SeasonReward& season = message->season_reward();
        mSeasonRewardYear = season.season_year();
        mSeasonRewardMonth = season.season_month();
        mSeasonReward.load(season.reward(), gameAPI::RewardedActivityType::Num, true);
        mIsActivationReward = season.is_activation_reward();
    }
    mOnSeasonFinished = std::move(onSeasonFinished);

    mTimer.stop();
    const uint32_t secondsToStart = api_tools::getSecondsUntil(mSeasonStart);
    const uint32_t secondsToEnd = api_tools::getSecondsUntil(mSeasonEnd);
    if (secondsToStart > 0) {
        mTimer.start(mSeasonStart, [this] {
            mIsActive = true;
            setLeague(1);
        });
    } else if (secondsToEnd < kSeasonEndWindow) {
        if (secondsToEnd > 0)
            mTimer.start(mSeasonEnd, [this] { _finishSeason(); });
        else
            _finishSeason();
    }

    regEvent<game_event::Id::ResourceChanged>([this](int type) {
        if (type == static_cast<int>(Type::SingleArenaLeaguePoint))
            _updateLeague();
    });
    regEvent<game_event::Id::BuildingLevelRose>([this](war_base::api::Building* building) {
        const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
        if (building && base && base->describeBuilding(building).type == kHeadquarters)
            _updateLeague();
    });
    return true;
}

void SingleArenaLeague::_finishSeason() {
    mIsActive = false;
    setLeague(0);
    setLeaguePoints(0);
    if (lastFinishedSeasonEnd() == mSeasonEnd)
        return;
    lastFinishedSeasonEnd() = mSeasonEnd;
    if (mOnSeasonFinished)
        mOnSeasonFinished();
}

void SingleArenaLeague::_updateLeague() {
    if (!mIsActive)
        return;
    const uint32_t current = getLeague();
    const uint32_t max = getMaxLeague();
    if (current >= max)
        return;
    const uint64_t points = PlayerProfile::get().getResourceAmount(Type::SingleArenaLeaguePoint);
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    const uint32_t hq = base ? base->getHQLevel() : 0;
    uint32_t best = 0;
    for (uint32_t league = current + 1; league <= max; ++league)
        if (getLeaguePoints(league) <= points && hq >= getRequiredHQLevel(league))
            best = league;
    if (best > current)
        setLeague(best);
}

bool SingleArenaLeague::canClaimSeasonReward() const {
    return !mSeasonReward.isCollected() && !mSeasonReward.isEmpty();
}

bool SingleArenaLeague::claimSeasonReward() {
    if (!VANTOR_CHECK(canClaimSeasonReward()))
        return false;
    mSeasonReward.collect();
    protocol::action_collectSeasonReward();
    return true;
}

uint32_t SingleArenaLeague::getSecondsUntilSeasonEnd() const {
    return api_tools::getSecondsUntil(mSeasonEnd);
}

uint32_t SingleArenaLeague::getLeague() {
    return single_arena::api::getLeague();
}

uint32_t SingleArenaLeague::getMaxLeague() {
    const plist::Elem root(config::getNum() > int(SingleArenaSettings::kConfig)
                               ? config::get(SingleArenaSettings::kConfig)
                               : nullptr);
    const uint32_t result = root.getElem("leagues").getNumElems();
    if (!VANTOR_CHECK(result > 1))
        return 0;
    return result - 1;
}

uint32_t SingleArenaLeague::getLeaguePoints(uint32_t league) {
    return static_cast<uint32_t>(leagueEntry(league).getElem("points").getInt(0));
}

uint32_t SingleArenaLeague::getRequiredHQLevel(uint32_t league) {
    return static_cast<uint32_t>(leagueEntry(league).getElem("required_hq_level").getInt(0));
}

float SingleArenaLeague::getLeaguePowerBonus(uint32_t league) {
    return single_arena::api::getLeaguePowerBonus(league);
}

gameAPI::Reward SingleArenaLeague::getSeasonRewards(uint32_t league) {
    const plist::Elem rewards = leagueEntry(league).getElem("season_rewards");
    return rewards.isValid() ? gameAPI::Reward::fromPlist(rewards) : gameAPI::Reward();
}

gameAPI::Reward SingleArenaLeague::getArenaRewardsByPlace(uint32_t league, uint32_t place,
                                                          proto_vantor::SingleArenaType arenaType) {
    const plist::Elem byPlace =
        leagueEntry(league).getElem("arena_rewards_by_place").getElem(std::to_string(place).c_str());
    gameAPI::Reward reward = byPlace.isValid() ? gameAPI::Reward::fromPlist(byPlace) : gameAPI::Reward();
    const int multiplier = SingleArenaSettings::getRewardsMultiplier(static_cast<ArenaType>(arenaType));
    if (multiplier < 2)
        return reward;
    const std::vector<gameAPI::RewardItem> configured = reward.getItems();
    for (const gameAPI::RewardItem& item : configured) {
        if (item.getType() != gameAPI::RewardItem::Type::Resource ||
            item.getResource().type == Type::SingleArenaPoint)
            continue;
        reward.addItem(gameAPI::RewardItem(item.getResource().type,
                                           uint64_t(multiplier - 1) * item.getResource().amount),
                       true);
    }
    return reward;
}

void SingleArenaLeague::testing::forgetFinishedSeasons() {
    lastFinishedSeasonEnd() = -1;
}

} // namespace single_arena::api
