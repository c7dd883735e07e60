#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"

#include <algorithm>

namespace rating_arena::api {
namespace {

plist::Elem instances() {
    return AlliancesWarRatingLogic::getConfig().getElem("rating_instances");
}

// The instance's entry, keyed by its number as decimal text; invalid after
// the report of the check that failed.
plist::Elem instanceOf(int instance) {
    const plist::Elem rootElem = instances();
    const auto leagueNumber = static_cast<unsigned>(instance);
    if (!VANTOR_CHECK(rootElem.isValid()))
        return plist::Elem();
    if (!VANTOR_CHECK(leagueNumber <= rootElem.getNumElems()))
        return plist::Elem();
    return rootElem.getElem(std::to_string(instance).c_str());
}

// The instance's brackets; invalid after a report without them.
plist::Elem seasonRewardsOf(int instance) {
    const plist::Elem rootElem = instanceOf(instance).getElem("season_rating_rewards");
    VANTOR_CHECK(rootElem.isValid());
    return rootElem;
}

} // namespace

plist::Elem AlliancesWarRatingLogic::getConfig() {
    return plist::Elem(config::getNum() > kConfig ? config::get(kConfig) : nullptr);
}

AlliancesWarRatingLogic* AlliancesWarRatingLogic::get() {
    RatingArena* arena = RatingArena::get();
    return arena ? &arena->getAlliancesWarRatingLogic() : nullptr;
}

uint32_t AlliancesWarRatingLogic::requestRatings(const std::string& allianceId,
                                                 std::function<void()> callback) {
    if (!VANTOR_CHECK(callback))
        return 0;
    if (mIsLoaded) {
        callback();
        return 0;
    }
    mRequest = protocol::alliancesGetRating(
        allianceId, [this, callback = std::move(callback)](
                        const proto_vantor::alliance::GetAllianceRatingResponse* response) {
            mAlliances.clear();
            const alliances::api::Alliances* feature = alliances::api::Alliances::get();
            const std::shared_ptr<alliances::api::Alliance> own =
                feature ? feature->getOwnAlliance() : nullptr;
            for (const proto_vantor::alliance::Alliance& message :
                 VANTOR_FIRST_NOT_ABOVE(response->alliances(), kMaxListed)) {
                if (own && own->getInternalId() == message.internal_alliance_id().c_str()) {
                    mAlliances.push_back(own);
                    continue;
                }
                auto alliance = std::make_shared<alliances::api::Alliance>();
                if (alliance->load(message))
                    mAlliances.push_back(std::move(alliance));
            }
            mIsLoaded = true;
            callback();
        });
    return mRequest.id();
}

void AlliancesWarRatingLogic::sortRatings() {
    std::sort(mAlliances.begin(), mAlliances.end(), [](const auto& a, const auto& b) {
        if (a->getWarPoints() != b->getWarPoints())
            return a->getWarPoints() > b->getWarPoints();
        return a->getPower() > b->getPower();
    });
}

int AlliancesWarRatingLogic::getInstancesCount() {
    const int result = static_cast<int>(instances().getNumElems());
    if (!VANTOR_CHECK(result > 1))
        return 0;
    return result;
}

int AlliancesWarRatingLogic::getSeasonRewardsCount(int instance) {
    const plist::Elem rewards = seasonRewardsOf(instance);
    return rewards.isValid() ? static_cast<int>(rewards.getNumElems()) : 0;
}

gameAPI::Reward AlliancesWarRatingLogic::getSeasonReward(int instance, uint32_t place) {
    const plist::Elem rewards = seasonRewardsOf(instance);
    for (unsigned i = 0; rewards.isValid() && i < rewards.getNumElems(); ++i) {
        const plist::Elem bracket = rewards.getElemAt(i);
        const auto since = static_cast<uint32_t>(bracket.getElem("place_since").getInt(0));
        const auto to = static_cast<uint32_t>(bracket.getElem("place_to").getInt(0));
        if (since <= place && place <= to)
            return gameAPI::Reward::fromPlist(bracket.getElem("rewards"));
    }
    return gameAPI::Reward();
}

int AlliancesWarRatingLogic::getBattlePowerMin(int instance) {
    const plist::Elem rootElem = instanceOf(instance);
    if (!VANTOR_CHECK(rootElem.isValid()))
        return 1;
    return rootElem.getElem("battle_power_min").getInt(1);
}

} // namespace rating_arena::api
