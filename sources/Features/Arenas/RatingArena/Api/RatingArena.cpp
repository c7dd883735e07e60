#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

namespace rating_arena::api {
namespace {

constexpr const char* kOutOfDateTimer = "OutOfDate";
constexpr const char* kNotificationsGroup = "notifications";
constexpr const char* kNotificationKey = "notification_show_date";
constexpr const char* kEarlyPromotionGroup = "early_promotion";
constexpr const char* kEarlyPromotionKey = "marker";
// A season ending within three hours gets its timer.
constexpr uint32_t kSeasonEndWindow = 10800;

uint32_t gCheckUnlockCalls = 0;
// The daily notice was decided since the program started.
bool msNotificationChecked = false;

} // namespace

RatingArena* RatingArena::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<RatingArena*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void RatingArena::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new RatingArena; } : nullptr);
}

void RatingArena::checkUnlock() {
    ++gCheckUnlockCalls;
    if (RatingArena* arena = get())
        arena->checkUnlockAfterCampaignBattle();
}

RatingArena::RatingArena() {
    regEvent(static_cast<unsigned short>(game_event::Id::CampaignMissionPassed), [this](void*) {
        const UnlockCondition& condition = getUnlockCondition();
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        if (condition.kind == 1 && campaign && condition.value == campaign->getCurrentCountry() &&
            int64_t(condition.mission) == int64_t(campaign->getLastBattleMissionIndex()) + 1)
            _markAsOutOfDate();
    });
}

RatingArena::~RatingArena() {
    _clear();
}

void RatingArena::unlock() {
    protocol::unlockRatingArena();
    Feature::unlock();
}

proto_vantor::FeatureEnum RatingArena::getPartialUpdateFeature() const {
    return proto_vantor::RATING_ARENA;
}

bool RatingArena::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadImpl(response.has_rating_arena() ? response.rating_arena()
                                          : proto_vantor::rating_arena::RatingArena::default_instance());
    return true;
}

bool RatingArena::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() || !response.has_rating_arena())
        return false;
    _loadImpl(response.rating_arena());
    event::send<game_event::Id::RatingArenaReloaded>();
    return true;
}

void RatingArena::_clear() {
    mBattleLogic.clear();
    mHistoryLogic.clear();
    mRatingLogic.clear();
    mLeagueLogic.clear();
    mAlliancesWarRatingLogic.setNotLoaded();
}

void RatingArena::_loadImpl(const proto_vantor::rating_arena::RatingArena& message) {
    _clear();
    _loadUnlockCondition(message.unlock_info());
    mBattleLogic.load(message);
    mHistoryLogic.load(message);
    mRatingLogic.load(message);
    mRatingLogic.setOwnPlace(message.rating_place());
    mLeagueLogic.load(message);
    mAlliancesWarRatingLogic.setNotLoaded();
    mInstanceType = message.instance_type();
    _armSeasonEnd();
    mIsUnlockConditionMet = isUnlockConditionMet();
}

void RatingArena::_armSeasonEnd() {
    _removeTimer(kOutOfDateTimer);
    const uint32_t seconds = mLeagueLogic.getSecondsUntilSeasonEnd();
    if (seconds < 1 || seconds >= kSeasonEndWindow)
        return;
    _createTimestampTimer(kOutOfDateTimer, mLeagueLogic.getSeasonEnd(), [this] {
        gameAPI::Feature* mail = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::MailLogic);
        if (mail && !mail->isOutOfDate())
            mail->_markAsOutOfDate();
        _markAsOutOfDate();
        event::send<game_event::Id::RatingArenaSeasonEnded>();
        mLeagueLogic.clearSeasonEnd();
    });
}

void RatingArena::fillBattleContext(battle::api::AttackContext& context) {
    mBattleLogic.fillBattleContext(context);
}

void RatingArena::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    mBattleLogic.getBattleReward(result, debriefing.reward);
}

void RatingArena::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                                const std::vector<std::pair<uint32_t, uint32_t>>& commanders) {
    mBattleLogic.saveFormation(units, commanders);
}

void RatingArena::onBattleFinished(const battle::api::FinishInfo& info) {
    mBattleLogic.onBattleFinished(info);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::ReachRatingArenaLeaguePoints,
                                RatingArenaLeagueLogic::getLeaguePoints(), 0);
}

bool RatingArena::canRestartBattle(uint32_t*) {
    return false;
}

bool RatingArena::canShowNotification() {
    if (msNotificationChecked)
        return false;
    const int64_t savedDay = getSavedData(kNotificationKey, kNotificationsGroup).getInt64(0);
    if (int64_t(api_tools::getServerDay()) > savedDay)
        return PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::RatingArenaAttackToken) >= 1;
    msNotificationChecked = true;
    return false;
}

void RatingArena::onNotificationShown() {
    msNotificationChecked = true;
    setSavedData(int64_t(api_tools::getServerDay()), kNotificationKey, kNotificationsGroup);
}

void RatingArena::setEarlyPromotionMarker() {
    setSavedData(int64_t(1), kEarlyPromotionKey, kEarlyPromotionGroup);
}

bool RatingArena::hasEarlyPromotionMarker() const {
    return getSavedData(kEarlyPromotionKey, kEarlyPromotionGroup).getInt64(0) != 0;
}

void RatingArena::clearEarlyPromotionMarker() {
    setSavedData(int64_t(0), kEarlyPromotionKey, kEarlyPromotionGroup);
}

void RatingArena::checkUnlockAfterCampaignBattle() {
    if (!mIsUnlockConditionMet && isUnlockConditionMet())
        _markAsOutOfDate();
}

uint32_t RatingArena::testing::checkUnlockCalls() {
    return gCheckUnlockCalls;
}

void RatingArena::testing::reset() {
    gCheckUnlockCalls = 0;
    msNotificationChecked = false;
}

} // namespace rating_arena::api
