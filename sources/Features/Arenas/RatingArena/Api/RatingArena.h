// The rating arena (feature type 28): attacks on a server-made pool of
// opponents for tokens, leagues, a rating list and battle logs. The feature
// owns its five logics and passes every battle operation to the battle
// logic; it keeps the daily token notification and the early promotion
// marker in the player's save. Main thread only; the game context owns the
// feature, the feature its logics.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaHistoryLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaLeagueLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaRatingLogic.h"

#include <cstdint>
#include <string>

namespace proto_vantor::rating_arena {
class RatingArena;
}

namespace rating_arena::api {

class RatingArena : public gameAPI::AttackingFeature, public event::SmartListener {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::RatingArena;

    // The context's feature; null while the slot holds another occupant.
    static RatingArena* get();
    // Has the context make this feature for type 28 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);
    // A campaign victory may have met the arena's unlock condition.
    static void checkUnlock();

    RatingArena();
    ~RatingArena() override;

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    void unlock() override;
    int getLoadPriority() const override { return 1; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override;

    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    // The battle page offers no pause popup here.
    bool canRestartBattle(uint32_t* neededVipLevel = nullptr) override;
    std::vector<int32_t> getSpecialIds() const override { return {}; }

    RatingArenaBattleLogic& getBattleLogic() { return mBattleLogic; }
    RatingArenaHistoryLogic& getHistoryLogic() { return mHistoryLogic; }
    RatingArenaRatingLogic& getRatingLogic() { return mRatingLogic; }
    RatingArenaLeagueLogic& getLeagueLogic() { return mLeagueLogic; }
    AlliancesWarRatingLogic& getAlliancesWarRatingLogic() { return mAlliancesWarRatingLogic; }
    const std::string& getInstanceType() const { return mInstanceType; }

    // The daily notice that attack tokens wait: once a server day, and only
    // while the player holds a token.
    bool canShowNotification();
    void onNotificationShown();
    void setEarlyPromotionMarker();
    bool hasEarlyPromotionMarker() const;
    void clearEarlyPromotionMarker();
    void checkUnlockAfterCampaignBattle();
    void markAsOutOfDate() { _markAsOutOfDate(); }

    // The logics' named timers under the feature's name.
    bool createTimestampTimer(const char* tag, int64_t timestamp, TimerCallback callback) {
        return _createTimestampTimer(tag, timestamp, std::move(callback));
    }
    void removeTimer(const char* tag) { _removeTimer(tag); }

    struct testing {
        static uint32_t checkUnlockCalls();
        static void reset();
    };

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    void _clear();
    void _loadImpl(const proto_vantor::rating_arena::RatingArena& message);
    void _armSeasonEnd();

    RatingArenaBattleLogic mBattleLogic;
    RatingArenaHistoryLogic mHistoryLogic;
    RatingArenaRatingLogic mRatingLogic;
    RatingArenaLeagueLogic mLeagueLogic;
    AlliancesWarRatingLogic mAlliancesWarRatingLogic;
    std::string mInstanceType;
    bool mIsUnlockConditionMet = false;
};

} // namespace rating_arena::api
