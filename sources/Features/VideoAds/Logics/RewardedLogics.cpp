#include "sources/Features/VideoAds/Logics/RewardedLogics.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <string>

namespace video_ads::api {
namespace {

namespace protocol = video_ads::api::protocol;

// The element of a list at `index`, the last one past the end.
plist::Elem clampedAt(plist::Elem list, int index) {
    const int last = int(list.getNumElems()) - 1;
    return list.getElemAt(unsigned(std::clamp(index, 0, last)));
}

} // namespace

// --- AdSetLogic --------------------------------------------------------------------------

AdSetLogic* AdSetLogic::get() {
    VideoAds* ads = VideoAds::get();
    return ads ? &ads->getAdSetLogic() : nullptr;
}

bool AdSetLogic::load(const proto_vantor::Videos& videos) {
    _loadMilestones(videos.ad_set_video());
    return true;
}

void AdSetLogic::_loadMilestones(const proto_vantor::AdSetVideo& adSet) {
    mMilestones.clear();
    for (const proto_vantor::AdSetMilestone& milestone : adSet.milestones())
        mMilestones.push_back({int64_t(milestone.available_timestamp()), milestone.collected()});
    mAvailableForPayers = _setting("ad_set_video.available_for_payers").getBool(true);
}

bool AdSetLogic::isEnabled() const {
    return AdsPlayer::getAdsState() == AdsPlayer::kAdsStarted && mPlayer.hasServices() &&
           !mMilestones.empty();
}

bool AdSetLogic::isClosedToPayer() const {
    return !mAvailableForPayers && _isPayer();
}

uint32_t AdSetLogic::getSecondsUntilStart() const {
    return isEnabled() ? api_tools::getSecondsUntil(mMilestones.front().availableTimestamp) : 0;
}

bool AdSetLogic::isStarted() const {
    return !isClosedToPayer() && getSecondsUntilStart() == 0;
}

int AdSetLogic::getNextMilestoneIndex() const {
    for (int i = int(mMilestones.size()) - 1; i >= 0; --i)
        if (mMilestones[size_t(i)].collected)
            return i + 1;
    return 0;
}

uint32_t AdSetLogic::getSecondsUntilNextMilestone() const {
    const int nextMilestoneIndex = getNextMilestoneIndex();
    if (!VANTOR_CHECK_NOT_ABOVE((int)nextMilestoneIndex, (int)mMilestones.size() - 1))
        return 0;
    return api_tools::getSecondsUntil(mMilestones[size_t(nextMilestoneIndex)].availableTimestamp);
}

bool AdSetLogic::canShowMilestoneAd(int* milestoneIndex) const {
    const int next = getNextMilestoneIndex();
    if (next >= int(mMilestones.size()) || getSecondsUntilNextMilestone() != 0 ||
        !mPlayer.canShow(VideoType::AdSet))
        return false;
    if (milestoneIndex)
        *milestoneIndex = next;
    return true;
}

bool AdSetLogic::showMilestoneAd(const std::shared_ptr<Callback>& callback) {
    int milestoneIndex = 0;
    if (!VANTOR_CHECK(canShowMilestoneAd(&milestoneIndex)))
        return false;
    const std::weak_ptr<Callback> caller = callback;
    const bool started = mPlayer.show(
        VideoType::AdSet, [this, caller, milestoneIndex](bool success, const String& videoId, float revenue) {
            gameAPI::Reward reward;
            if (success)
                _onMilestoneWatched(milestoneIndex, videoId, revenue, reward);
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success, reward);
        });
    if (started)
        protocol::action_startVideo(proto_vantor::AD_SET_VIDEO);
    return started;
}

void AdSetLogic::_onMilestoneWatched(int milestoneIndex, const String& videoId, float revenue,
                                     gameAPI::Reward& reward) {
    if (milestoneIndex < 0) {
        TOLMAR_SOFT_ASSERT_MSG(!"(int)milestoneIndex"
                                " less than "
                                "0",
                               "value '%d'", milestoneIndex);
        return;
    }
    if (!VANTOR_CHECK_NOT_ABOVE((int)milestoneIndex, (int)mMilestones.size() - 1))
        return;
    reward = getMilestoneReward(milestoneIndex);
    reward.collect();
    mMilestones[size_t(milestoneIndex)].collected = true;
    protocol::action_watchAdSetVideo(videoId.data(), revenue);
    _extendSchedule();
}

void AdSetLogic::_extendSchedule() {
    const int64_t now = api_tools::getServerTime();
    int left = getMaxAccumulatedMilestones();
    if (mMilestones.empty() || left <= 0)
        return;
    int64_t base = now;
    for (size_t i = 0; i < mMilestones.size() && left > 0; ++i) {
        Milestone& milestone = mMilestones[i];
        if (!milestone.collected) {
            if (milestone.availableTimestamp == 0)
                milestone.availableTimestamp = base + getMilestoneCooldown(int(i));
            --left;
        }
        base = std::max(milestone.availableTimestamp, now);
    }
}

namespace {
// The config of a milestone; the last one serves every index past the end.
plist::Elem milestoneConfig(int index) {
    const plist::Elem e = VideoAds::getRewardedFeaturesSettings().getElemByPath("ad_set_video.milestones");
    if (!VANTOR_CHECK(e.isValid() && e.getNumElems() > 0))
        return {};
    return clampedAt(e, index);
}
} // namespace

gameAPI::Reward AdSetLogic::getMilestoneReward(int index) {
    const plist::Elem reward = milestoneConfig(index).getElem("reward");
    return reward.isValid() ? gameAPI::Reward::fromPlist(reward) : gameAPI::Reward();
}

uint32_t AdSetLogic::getMilestoneCooldown(int index) {
    const plist::Elem e = milestoneConfig(index).getElem("cooldown");
    if (!VANTOR_CHECK(e.isValid()))
        return 0;
    return _duration(e, "");
}

int AdSetLogic::getMaxAccumulatedMilestones() {
    return _setting("ad_set_video.max_num_accumulated_milestones").getInt(2);
}

gameAPI::Reward AdSetLogic::getMainPrizeGuaranteedReward() {
    const plist::Elem e = _setting("ad_set_video.main_prize.guaranteed_reward");
    if (!VANTOR_CHECK(e.isValid()))
        return {};
    return gameAPI::Reward::fromPlist(e);
}

gameAPI::Reward AdSetLogic::getMainPrizePossibleReward() {
    const plist::Elem e = _setting("ad_set_video.main_prize.possible_reward");
    gameAPI::Reward total;
    if (!VANTOR_CHECK(e.isValid()))
        return total;
    for (plist::Element* possible : e)
        total.addReward(gameAPI::Reward::fromPlist(plist::Elem(possible).getElem("reward")), true);
    return total;
}

bool AdSetLogic::canCollectMainPrize() const {
    return isStarted() && getNextMilestoneIndex() >= int(mMilestones.size());
}

bool AdSetLogic::collectMainPrize(std::function<void(const gameAPI::Reward&)> callback) {
    // One prize at a time: a second request would be refused by the server
    // and end the first one's answer unheard.
    if (!VANTOR_CHECK(canCollectMainPrize()) || !VANTOR_CHECK(callback != nullptr) || mMainPrizePending)
        return false;
    // The handle dies with this logic, so an answer after a new enter is dropped.
    mMainPrizeRequest = protocol::request_collectAdSetMainPrize(
        [this,
         callback = std::move(callback)](const proto_vantor::CollectAdSetVideoMainPrizeResponse* response) {
            mMainPrizePending = false;
            gameAPI::Reward reward;
            for (const proto_vantor::rewards::RewardItem& message : response->reward_items()) {
                gameAPI::RewardItem item;
                const bool res = item.load(message);
                if (VANTOR_CHECK(res))
                    reward.addItem(item, true);
            }
            reward.collect();
            _loadMilestones(response->new_ad_set());
            callback(reward);
        });
    mMainPrizePending = mMainPrizeRequest.id() != 0;
    return mMainPrizePending;
}

// --- AdQuestsLogic ------------------------------------------------------------------------

namespace {
constexpr const char* kMarkerSeenKey = "marker_seen_ts";
constexpr const char* kFeatureNode = "VideoAds";
} // namespace

AdQuestsLogic* AdQuestsLogic::get() {
    VideoAds* ads = VideoAds::get();
    return ads ? &ads->getAdQuestsLogic() : nullptr;
}

bool AdQuestsLogic::load(const proto_vantor::Videos& videos) {
    mLastAdTimestamp = int64_t(videos.ad_quests_video().last_ad_timestamp());
    const PlayerSave* save = gameAPI::context::getPlayerSave();
    mMarkerSeenTimestamp = save ? save->getElement(kMarkerSeenKey, kFeatureNode).getInt64(0) : 0;
    mMarkerShowPeriod = _duration(_setting("ad_quests.marker_show_period"), "1d");
    mAvailableForPayers = _setting("ad_quests.available_for_payers").getBool(true);
    return true;
}

bool AdQuestsLogic::hasServices() const {
    return mPlayer.hasServices();
}

bool AdQuestsLogic::isClosedToPayer() const {
    return !mAvailableForPayers && _isPayer();
}

uint32_t AdQuestsLogic::getCooldown(int questIndex) {
    const plist::Elem e = _setting("ad_quests.cooldowns");
    if (!VANTOR_CHECK(e.isValid() && e.getNumElems() > 0))
        return 0;
    return _duration(clampedAt(e, questIndex), "");
}

uint32_t AdQuestsLogic::getSecondsUntilAvailable(int questIndex) const {
    return api_tools::getSecondsUntil(mLastAdTimestamp + int64_t(getCooldown(questIndex)));
}

bool AdQuestsLogic::canShow(int questIndex) const {
    return !isClosedToPayer() && getSecondsUntilAvailable(questIndex) == 0 &&
           mPlayer.canShow(VideoType::AdQuests);
}

bool AdQuestsLogic::show(int index, const std::shared_ptr<Callback>& callback) {
    if (!VANTOR_CHECK(canShow(index)))
        return false;
    Extra extra;
    extra.get().addInt("questIndex", index);
    const std::weak_ptr<Callback> caller = callback;
    const bool started = mPlayer.show(
        VideoType::AdQuests,
        [this, caller, index](bool success, const String& videoId, float revenue) {
            if (success) {
                mLastAdTimestamp = api_tools::getServerTime();
                protocol::action_watchAdQuestsVideo(videoId.data(), uint32_t(index), revenue);
                gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::ViewAdVideo, 1, 0);
            }
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success);
        },
        extra.get());
    if (started)
        protocol::action_startVideo(proto_vantor::AD_QUESTS_VIDEO);
    return started;
}

void AdQuestsLogic::markMarkerSeen() {
    mMarkerSeenTimestamp = api_tools::getServerTime();
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save)
        return;
    save->removeElement(kMarkerSeenKey, kFeatureNode);
    std::string name;
    const plist::Elem holder = save->addElement(kMarkerSeenKey, kFeatureNode, name);
    if (!holder.isValid())
        return;
    auto* stamp =
        static_cast<plist::Int64*>(plist::createElement(plist::tInt64, name.c_str(), nullptr, false));
    stamp->setValue(mMarkerSeenTimestamp);
    if (plist::Serializable::addElem(holder.get(), stamp))
        save->_onChanged();
}

bool AdQuestsLogic::isMarkerDue() const {
    return api_tools::getServerTime() >= mMarkerSeenTimestamp + int64_t(mMarkerShowPeriod);
}

void AdQuestsLogic::saveVideoStart(PlayerSave& save, const String& saveKey, VideoType, const String& videoId,
                                   plist::Elem extra) {
    _writeVideoStart(save, saveKey, videoId).addInt("questIndex", extra.getElem("questIndex").getInt(0));
}

// --- SpeedupBuildingLogic -----------------------------------------------------------------

bool SpeedupBuildingLogic::load(const proto_vantor::Videos& videos) {
    mAccelerationSeconds = videos.build_acceleration_video().acceleration_seconds();
    mAvailableForPayers = _setting("base_construction_acceleration_video.available_for_payers").getBool(true);
    return true;
}

bool SpeedupBuildingLogic::isClosedToPayer() const {
    return !mAvailableForPayers && _isPayer();
}

bool SpeedupBuildingLogic::canShow() const {
    return !isClosedToPayer() && mAccelerationSeconds != 0 && mPlayer.canShow(VideoType::SpeedupBuilding);
}

bool SpeedupBuildingLogic::show(unsigned buildingId, const std::shared_ptr<Callback>& callback) {
    if (!VANTOR_CHECK(canShow()))
        return false;
    Extra extra;
    extra.get().addInt("buildingId", int(buildingId));
    const std::weak_ptr<Callback> caller = callback;
    const bool started = mPlayer.show(
        VideoType::SpeedupBuilding,
        [this, caller, buildingId](bool success, const String& videoId, float revenue) {
            if (success)
                protocol::action_watchBuildAccelerationVideo(videoId.data(), buildingId, revenue);
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success, mAccelerationSeconds);
        },
        extra.get());
    if (started)
        protocol::action_startVideo(proto_vantor::BUILD_ACCELERATION_VIDEO);
    return started;
}

void SpeedupBuildingLogic::saveVideoStart(PlayerSave& save, const String& saveKey, VideoType,
                                          const String& videoId, plist::Elem extra) {
    _writeVideoStart(save, saveKey, videoId).addInt("buildingId", extra.getElem("buildingId").getInt(0));
}

// --- AdOfferLogic -------------------------------------------------------------------------

AdOfferLogic* AdOfferLogic::get() {
    VideoAds* ads = VideoAds::get();
    return ads ? &ads->getAdOfferLogic() : nullptr;
}

bool AdOfferLogic::canShowVideoAd(bool chain) const {
    return mPlayer.canShow(chain ? VideoType::ChainAdOffers : VideoType::AdOffers);
}

bool AdOfferLogic::showVideoAd(const String& videoId, const String& chainId,
                               const std::shared_ptr<Handler>& handler) {
    const bool chain = !chainId.empty();
    Extra extra;
    extra.get().addString("videoId", videoId.data());
    if (chain)
        extra.get().addString("chainId", chainId.data());
    const std::weak_ptr<Handler> caller = handler;
    return mPlayer.show(
        chain ? VideoType::ChainAdOffers : VideoType::AdOffers,
        [caller, chain](bool success, const String&, float revenue) {
            if (chain)
                protocol::action_saveVideoRevenue(proto_vantor::CHAIN_OFFER_VIDEO, revenue);
            if (const std::shared_ptr<Handler> alive = caller.lock(); alive && *alive)
                (*alive)(success);
        },
        extra.get());
}

void AdOfferLogic::saveVideoStart(PlayerSave& save, const String& saveKey, VideoType, const String& videoId,
                                  plist::Elem extra) {
    _writeVideoStart(save, saveKey, videoId).addString("chainId", extra.getElem("chainId").getString(""));
}

// --- VYXAdsLogic --------------------------------------------------------------------------

VYXAdsLogic::VYXAdsLogic(AdsPlayer& player)
    : AdLogic(player),
      mBattleVideosForPayers(_setting("vyx_battle_videos_settings.available_for_payers").getBool(true)),
      mAirborneForPayers(_setting("airborne_missions_reinforcements.available_for_payers").getBool(true)) {}

VYXAdsLogic* VYXAdsLogic::get() {
    VideoAds* ads = VideoAds::get();
    return ads ? &ads->getVYXAdsLogic() : nullptr;
}

bool VYXAdsLogic::isClosedToPayer(bool airborne) const {
    return !(airborne ? mAirborneForPayers : mBattleVideosForPayers) && _isPayer();
}

int VYXAdsLogic::getShowState(AdsType adsType) const {
    static constexpr const char* kFromInstall[] = {
        "ads_energy_boost_time_from_install", "ads_reward_x2_time_from_install",
        "ads_speed_up_time_from_install", "ads_additional_hero_time_from_install"};
    const int kind = int(adsType);
    if (kind < 0 || kind > int(AdsType::AirborneReinforcements)) {
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "(uint)adsType < ARR_SZ(adsTypeNames)"" !!!");
        // clang-format on
        return kNotAvailable;
    }
    if (adsType != AdsType::AirborneReinforcements) {
        const plist::Elem condition =
            _setting("vyx_battle_videos_settings.vyx_battle_videos_unlock_condition")
                .getElem(kFromInstall[kind]);
        PlayerProfile* profile = PlayerProfile::getInstance();
        const uint64_t created = profile ? profile->getAccount().getCreationTime() : 0;
        if (api_tools::getSecondsSince(int64_t(std::min<uint64_t>(created, INT64_MAX))) <
            _duration(condition, "1h"))
            return kNotAvailable;
    }
    if (isClosedToPayer(adsType == AdsType::AirborneReinforcements) ||
        AdsPlayer::getAdsState() != AdsPlayer::kAdsStarted)
        return kNotAvailable;
    return mPlayer.canShow(VideoType::VYXAds) ? kCanShow : kNotLoaded;
}

bool VYXAdsLogic::showVideoAd(const std::shared_ptr<Callback>& callback) {
    Extra extra;
    extra.get().addString("videoId", "ok");
    const std::weak_ptr<Callback> caller = callback;
    return mPlayer.show(
        VideoType::VYXAds,
        [caller](bool success, const String&, float revenue) {
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success, revenue);
        },
        extra.get());
}

// --- SummonUnitLogic ----------------------------------------------------------------------

bool SummonUnitLogic::isDisabled() {
    if (!_setting("ad_summon_hero.enabled").getBool(true))
        return true;
    return _isPayer() && !_setting("ad_summon_hero.available_for_payers").getBool(true);
}

bool SummonUnitLogic::canShow() const {
    return !isDisabled() && mPlayer.canShow(VideoType::SummonUnit);
}

bool SummonUnitLogic::show(const std::shared_ptr<Callback>& callback, unsigned count) {
    if (!VANTOR_CHECK(canShow()))
        return false;
    Extra extra;
    extra.get().addString("videoId", "unused");
    const std::weak_ptr<Callback> caller = callback;
    const bool started = mPlayer.show(
        VideoType::SummonUnit,
        [caller, count](bool success, const String&, float revenue) {
            if (success)
                protocol::action_watchUnitSummonVideo(count, revenue);
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success);
        },
        extra.get());
    if (started)
        protocol::action_startVideo(proto_vantor::UNIT_SUMMON_VIDEO);
    return started;
}

// --- TapjoyLogic --------------------------------------------------------------------------

namespace {
TapjoyLogic::Platform gOfferwall;

bool isOfferwallConnected() {
    return gOfferwall.isConnected && gOfferwall.requestCurrency && gOfferwall.isConnected();
}
} // namespace

void TapjoyLogic::setPlatform(Platform platform) {
    gOfferwall = platform;
}

bool TapjoyLogic::isEnabled() {
    return VideoAds::getVideoConfig().getElem("tapjoy_enabled").getBool(false) && gOfferwall.isConnected &&
           gOfferwall.isConnected();
}

bool TapjoyLogic::showOfferwall() {
    if (!VideoAds::getVideoConfig().getElem("tapjoy_enabled").getBool(false) || !gOfferwall.showOfferwall)
        return false;
    return gOfferwall.showOfferwall();
}

void TapjoyLogic::checkCurrency() {
    if (isOfferwallConnected())
        gOfferwall.requestCurrency();
}

void TapjoyLogic::onConnected() {
    if (VideoAds::get() && isOfferwallConnected())
        gOfferwall.requestCurrency();
}

// The amount is the offerwall's word, unchecked here: nothing at or below 0
// is claimed, and the server verifies the rest with the provider.
void TapjoyLogic::onCurrency(int amount) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!VideoAds::get() || amount <= 0 || !profile)
        return;
    protocol::action_claimOfferwallReward(uint32_t(amount));
    profile->addResourceWithLimit({gameAPI::resource::Type::Gold, uint64_t(amount)});
}

} // namespace video_ads::api
