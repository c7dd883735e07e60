#include "sources/Features/VideoAds/Logics/ForcedLogics.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace video_ads::api {
namespace {

namespace protocol = video_ads::api::protocol;

constexpr int kVyxGameplayType = 3;

// The campaign has reached the mission (counted from 1) of a stage counted
// from 1; 0 asks for nothing.
bool isRequirementMet(uint32_t requiredStage, uint32_t requiredMission) {
    if (requiredStage == 0)
        return true;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->isMissionReached(requiredStage - 1, requiredMission);
}

Error fromPlayerState(AdsPlayer::ShowState state) {
    switch (state) {
    case AdsPlayer::ShowState::Ok:
        return Error::Ok;
    case AdsPlayer::ShowState::NoVideoId:
        return Error::NoVideoId;
    case AdsPlayer::ShowState::NoReadyService:
        return Error::NoVideoPrepared;
    default:
        return Error::Uncategorized;
    }
}

void readRequirement(plist::Elem settings, uint32_t& stage, uint32_t& mission) {
    stage = uint32_t(std::max(0, settings.getElemByPath("required_campaign.from_stage").getInt(0)));
    mission = uint32_t(std::max(0, settings.getElemByPath("required_campaign.from_mission").getInt(0)));
}

} // namespace

plist::Elem getSegmentSettings(const String& segment) {
    // A player the server put in no segment has no segment's settings.
    if (segment.empty())
        return {};
    return VideoAds::getVideoConfig().getElem("segments").getElem(segment.data());
}

// --- ForceAdsLogic ------------------------------------------------------------------------

bool ForceAdsLogic::load(const proto_vantor::Videos& videos) {
    mSegment = String(videos.battle_try_video().config_key());
    const plist::Elem settings = getSegmentSettings(mSegment).getElem("old_force_videos");
    mDisabled = settings.getElem("disabled").getBool(false);
    readRequirement(settings, mRequiredStage, mRequiredMission);
    return true;
}

Error ForceAdsLogic::getShowState() const {
    if (_isPayer())
        return Error::IsPayer;
    if (mDisabled)
        return Error::ConfigDisabled;
    if (!isRequirementMet(mRequiredStage, mRequiredMission))
        return Error::CampaignRequirement;
    return fromPlayerState(mPlayer.getShowState(VideoType::ForceAds));
}

bool ForceAdsLogic::show(const std::shared_ptr<Callback>& callback) {
    if (getShowState() != Error::Ok) {
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "canShow() == Error::Ok"" !!!");
        // clang-format on
        return false;
    }
    const std::weak_ptr<Callback> caller = callback;
    const bool started =
        mPlayer.show(VideoType::ForceAds, [caller](bool success, const String& videoId, float revenue) {
            if (success)
                protocol::action_watchForceVideo(videoId.data(), revenue);
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success);
        });
    if (started)
        protocol::action_startVideo(proto_vantor::BATTLE_TRY_VIDEO);
    return started;
}

uint32_t ForceAdsLogic::getShowTrigger() const {
    return _duration(getSegmentSettings(mSegment).getElemByPath("old_force_videos.show_trigger"), "");
}

bool ForceAdsLogic::isDisabled(bool& isPayer) const {
    isPayer = _isPayer();
    return isPayer || mDisabled;
}

// --- MegaForceAdsLogic --------------------------------------------------------------------

bool MegaForceAdsLogic::load(const proto_vantor::Videos& videos) {
    mSegment = String(videos.battle_try_video().config_key());
    _reloadSettings();
    if (!mListening) {
        mListening = true;
        regEvent<game_event::Id::CampaignMissionPassed>(
            [this] { onEvent(event::number(game_event::Id::CampaignMissionPassed)); });
    }
    return true;
}

void MegaForceAdsLogic::onEvent(unsigned short id) {
    if (id == event::number(game_event::Id::CampaignMissionPassed))
        _reloadSettings();
}

plist::Elem MegaForceAdsLogic::getSettings() const {
    return getSegmentSettings(mSegment).getElem(mUseMissionSettings ? "force_videos_missions"
                                                                    : "force_videos");
}

void MegaForceAdsLogic::_reloadSettings() {
    const plist::Elem segment = getSegmentSettings(mSegment);
    mUseMissionSettings = false;
    if (const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get()) {
        const String stageNumber("%u", campaign->getCurrentCountry() + 1);
        const plist::Elem missions =
            segment.getElemByPath("force_videos_missions.campaign_missions").getElem(stageNumber.data());
        for (plist::Element* mission : missions)
            mUseMissionSettings = mUseMissionSettings ||
                                  plist::Elem(mission).getInt(-1) == campaign->getCurrentMissionIndex() + 1;
    }
    const plist::Elem settings = getSettings();
    mDelayBetweenVideos = _duration(settings.getElem("delay_between_force_videos"), "24h");
    mDelayBeforeFirstVideo = _duration(settings.getElem("delay_before_first_force_video"), "24h");
    mDisabled = settings.getElem("disabled").getBool(false);
    mDisabledInBattle = settings.getElem("disabled_in_battle").getBool(false);
    readRequirement(settings, mRequiredStage, mRequiredMission);
    mPlayer.setServiceNames(String(settings.getElem("placement_name").getString("")),
                            String(segment.getElemByPath("rewarded_videos.placement_name").getString("")));
}

bool MegaForceAdsLogic::isTimeToShow() {
    if (gameAPI::context::getSessionSeconds() < mDelayBeforeFirstVideo)
        return false;
    if (mLastVideoTimestamp == 0)
        return true;
    if (api_tools::getSecondsSince(mLastVideoTimestamp) > mDelayBetweenVideos) {
        mLastVideoTimestamp = 0;
        return true;
    }
    return false;
}

bool MegaForceAdsLogic::_isOnCooldown() {
    if (mLastVideoTimestamp == 0)
        return false;
    if (api_tools::getSecondsSince(mLastVideoTimestamp) <= mDelayBetweenVideos)
        return true;
    mLastVideoTimestamp = 0;
    return false;
}

Error MegaForceAdsLogic::getShowState(bool inBattle) {
    if (_isPayer())
        return Error::IsPayer;
    if (mDisabled || (inBattle && mDisabledInBattle))
        return Error::ConfigDisabled;
    if (!isRequirementMet(mRequiredStage, mRequiredMission))
        return Error::CampaignRequirement;
    const Error state = fromPlayerState(mPlayer.getShowState(VideoType::ForceAds));
    return state == Error::Ok && _isOnCooldown() ? Error::OnCooldown : state;
}

bool MegaForceAdsLogic::show(const std::shared_ptr<Callback>& callback) {
    if (getShowState(false) != Error::Ok) {
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "canShow(false) == Error::Ok"" !!!");
        // clang-format on
        return false;
    }
    const std::weak_ptr<Callback> caller = callback;
    const bool started =
        mPlayer.show(VideoType::ForceAds, [this, caller](bool success, const String& videoId, float revenue) {
            if (success) {
                mLastVideoTimestamp = api_tools::getServerTime();
                protocol::action_watchMegaForceVideo(videoId.data(), revenue);
            }
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success);
        });
    if (started) {
        --mNoAdsOfferCounter;
        protocol::action_startVideo(proto_vantor::MEGAFORCE_VIDEO);
    }
    return started;
}

bool MegaForceAdsLogic::needNoAdsOffer() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && profile->getGameplayType() == kVyxGameplayType &&
           getSettings().getElem("need_noads_offer").getBool(true) && mNoAdsOfferCounter <= 0;
}

void MegaForceAdsLogic::resetNoAdsOfferCounter() {
    mNoAdsOfferCounter = getSettings().getElem("force_ad_watch_count_before_pop_up").getInt(1);
}

const String& MegaForceAdsLogic::getForcedServiceName() const {
    return mPlayer.getServiceName(VideoType::ForceAds);
}

// --- AfterBattleLogic ---------------------------------------------------------------------

bool AfterBattleLogic::load(const proto_vantor::Videos& videos) {
    const proto_vantor::AfterBattleVideo& video = videos.after_battle_video();
    mReward = gameAPI::Reward();
    mReward.load(video.reward(), gameAPI::RewardedActivityType::Num, false);
    mRequiredStage = video.required_campaign().stage();
    mRequiredMission = video.required_campaign().mission();
    mTimePeriod = video.time_period();
    mMinCountForTimePeriod = video.min_count_for_time_period();
    mDisabled = video.disabled();
    mAdCampaignMatched = video.is_ad_campaign_matched();
    mViewedAdTimestamps.assign(video.viewed_ad_timestamps().begin(), video.viewed_ad_timestamps().end());
    const int64_t now = api_tools::getServerTime();
    std::erase_if(mViewedAdTimestamps, [&](int64_t stamp) { return now - stamp > int64_t(mTimePeriod); });
    return true;
}

void AfterBattleLogic::saveVideoStart(PlayerSave& save, const String& saveKey, VideoType,
                                      const String& videoId, plist::Elem extra) {
    _writeVideoStart(save, saveKey, videoId).addBool("isForced", extra.getElem("isForced").getBool(false));
}

// --- AfterWinLogic ------------------------------------------------------------------------

bool AfterWinLogic::load(const proto_vantor::Videos& videos) {
    mWatchedVideosCount = videos.ad_win_banner_video().watched_videos_count();
    mLastAdTimestamp = int64_t(videos.ad_win_banner_video().last_ad_timestamp());
    const plist::Elem banner = _setting("win_banner");
    const plist::Elem condition = banner.getElem("feature_unlock_condition");
    if (condition.isValid()) {
        mRequiredStageIndex = uint32_t(condition.getElem("campaign_stage").getInt(0) - 1);
        mRequiredMission = uint32_t(std::max(0, condition.getElem("campaign_mission").getInt(0)));
    }
    mCooldown = _duration(banner.getElem("cooldown"), "");
    return true;
}

bool AfterWinLogic::isDisabled() {
    const plist::Elem banner = _setting("win_banner");
    if (!banner.getElem("available_for_payers").getBool(true) && _isPayer())
        return true;
    return banner.getElem("disabled").getBool(false);
}

bool AfterWinLogic::canShow() const {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const bool opened = mRequiredStageIndex < campaign::api::kNumCountries && campaign &&
                        campaign->isMissionAvailable(mRequiredStageIndex, mRequiredMission);
    return !isDisabled() && mPlayer.canShow(VideoType::AfterWin) && opened && !getReward().isEmpty() &&
           api_tools::getSecondsSince(mLastAdTimestamp) >= mCooldown;
}

gameAPI::Reward AfterWinLogic::getReward() const {
    const plist::Elem videos = _setting("win_banner.video");
    if (mWatchedVideosCount >= videos.getNumElems())
        return {};
    const plist::Elem rewards = videos.getElemAt(mWatchedVideosCount).getElem("rewards");
    return rewards.isValid() ? gameAPI::Reward::fromPlist(rewards) : gameAPI::Reward();
}

bool AfterWinLogic::show(const std::shared_ptr<Callback>& callback) {
    if (!VANTOR_CHECK(canShow()))
        return false;
    Extra extra;
    extra.get().addString("videoId", "unused");
    const std::weak_ptr<Callback> caller = callback;
    const bool started = mPlayer.show(
        VideoType::AfterWin,
        [this, caller](bool success, const String&, float revenue) {
            gameAPI::Reward reward;
            if (success) {
                reward = getReward();
                reward.collect();
                ++mWatchedVideosCount;
                mLastAdTimestamp = api_tools::getServerTime();
                protocol::action_watchWinBannerVideo(revenue);
            }
            if (const std::shared_ptr<Callback> alive = caller.lock(); alive && *alive)
                (*alive)(success, reward);
        },
        extra.get());
    if (started)
        protocol::action_startVideo(proto_vantor::AD_WIN_BANNER_VIDEO);
    return started;
}

} // namespace video_ads::api
