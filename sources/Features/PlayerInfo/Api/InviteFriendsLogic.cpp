#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/json.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <string>

namespace player_info::api {
namespace {

constexpr const char* kInviterKey = "inviter_id";
constexpr const char* kInviteMediaSource = "af_app_invites";
constexpr float kConversionRetrySeconds = 10.0f;
constexpr size_t kMaxAccountIdLength = 64;

// The feature whose link request the platform is answering; cleared when it
// goes, so a late completion finds nobody.
InviteFriendsLogic* gLinkRequester = nullptr;

plist::Elem invitedPlayersConfig() {
    return plist::Elem(config::getNum() > static_cast<int>(InviteFriendsLogic::kConfig)
                           ? config::get(InviteFriendsLogic::kConfig)
                           : nullptr);
}

std::string ownAccountId() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? std::string(profile->getAccount().getAccountId().data()) : std::string();
}

// Attribution data comes from whoever made the link: only an id of the
// account-id form is saved or reported.
bool isAccountIdForm(const std::string& id) {
    return !id.empty() && id.size() <= kMaxAccountIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::string stringMember(const json::Value& object, const char* key) {
    const auto& members = object.getObject();
    const auto found = members.find(key);
    return found != members.end() && found->second.isString() ? found->second.getString() : std::string();
}

} // namespace

InviteFriendsLogic* InviteFriendsLogic::get() {
    // Null for an empty slot or another class in it.
    return dynamic_cast<InviteFriendsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void InviteFriendsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new InviteFriendsLogic; } : nullptr);
}

InviteFriendsLogic::InviteFriendsLogic() {
    regEvent<game_event::Id::CampaignMissionPassed>([this] { mDirty = true; });
}

InviteFriendsLogic::~InviteFriendsLogic() {
    if (gLinkRequester == this)
        gLinkRequester = nullptr;
}

int64_t InviteFriendsLogic::getUpdateTimestamp() const {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? static_cast<int64_t>(profile->getAccount().getCreationTime()) : 0;
}

bool InviteFriendsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    mInvitedFriendsInfos.clear();
    for (const proto_vantor::invited_players::InvitedPlayer& player :
         response.invited_players().invited_players()) {
        if (mInvitedFriendsInfos.size() == kMaxInvitedFriends)
            break;
        InvitedFriendInfo& info = mInvitedFriendsInfos.emplace_back();
        info.profile.load(player.profile());
        info.rewardCollected = player.is_reward_collected();
    }
    _updateAvailability();
    return true;
}

void InviteFriendsLogic::refreshAvailability() {
    if (mDirty)
        _updateAvailability();
}

void InviteFriendsLogic::_updateAvailability() {
    mAvailable = false;
    mDirty = false;
    const plist::Elem root = invitedPlayersConfig();
    if (!root.getElem("invited_players_enabled").getBool(false))
        return;
    const plist::Elem condition = root.getElem("feature_unlock_condition");
    if (!condition.isValid())
        return;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const uint32_t stage =
        campaign::api::CampaignFacts::stageIndexFromConfig(condition.getElem("campaign_stage").getInt64(0));
    const int64_t mission = std::max<int64_t>(condition.getElem("campaign_mission").getInt64(0), 0);
    mAvailable = campaign && campaign->isMissionReached(stage, static_cast<uint32_t>(mission));
}

bool InviteFriendsLogic::_checkIndex(unsigned int index) const {
    return VANTOR_CHECK(index < mInvitedFriendsInfos.size());
}

const gameAPI::AlienProfile& InviteFriendsLogic::getInvitedFriendProfile(unsigned int index) const {
    static const gameAPI::AlienProfile empty;
    return _checkIndex(index) ? mInvitedFriendsInfos[index].profile : empty;
}

bool InviteFriendsLogic::isRewardCollected(unsigned int index) const {
    return _checkIndex(index) && mInvitedFriendsInfos[index].rewardCollected;
}

bool InviteFriendsLogic::canCollectReward(unsigned int index) const {
    return _checkIndex(index) && !mInvitedFriendsInfos[index].rewardCollected;
}

bool InviteFriendsLogic::hasRewardToCollect() const {
    return std::any_of(mInvitedFriendsInfos.begin(), mInvitedFriendsInfos.end(),
                       [](const InvitedFriendInfo& info) { return !info.rewardCollected; });
}

gameAPI::Reward InviteFriendsLogic::getReward(unsigned int index) {
    const plist::Elem rewards = invitedPlayersConfig().getElem("rewards");
    return index < rewards.getNumElems() ? gameAPI::Reward::fromPlist(rewards.getElemAt(index))
                                         : gameAPI::Reward();
}

void InviteFriendsLogic::collectReward(unsigned int index) {
    if (!VANTOR_CHECK(canCollectReward(index)))
        return;
    gameAPI::Reward reward = getReward(index);
    reward.collect();
    InvitedFriendInfo& info = mInvitedFriendsInfos[index];
    info.rewardCollected = true;
    protocol::action_collectInvitedPlayerReward(info.profile.getAccountId().data());
}

void InviteFriendsLogic::generateInviteLink(const std::shared_ptr<LinkCallback>& callbackSPtr) {
    if (!VANTOR_CHECK(isAvailable()))
        return;
    if (!VANTOR_CHECK(callbackSPtr))
        return;
    if (!mInviteLink.empty()) {
        (*callbackSPtr)(mInviteLink);
        return;
    }
    mPendingCallback = callbackSPtr;
    if (mGenerating)
        return;
    const json::Value params(json::Value::Object{{"tolmar_account_id", json::Value(ownAccountId())}});
    mGenerating =
        platform::generateInviteLink(params.toString().c_str(), &_onInviteLinkGeneratingFinish) != 0;
    if (mGenerating) {
        gLinkRequester = this;
        return;
    }
    mPendingCallback.reset();
    (*callbackSPtr)(mInviteLink);
}

void InviteFriendsLogic::_onInviteLinkGeneratingFinish(int success, const String& text) {
    InviteFriendsLogic* feature = gLinkRequester;
    gLinkRequester = nullptr;
    if (!feature)
        return;
    feature->mGenerating = false;
    if (success)
        feature->mInviteLink = text;
    else
        LOG_ERROR("Fail to generate invite link: '%s'", text.data());
    if (const std::shared_ptr<LinkCallback> callback = feature->mPendingCallback.lock())
        (*callback)(feature->mInviteLink);
    feature->mPendingCallback.reset();
}

void InviteFriendsLogic::_checkConversionData() {
    const std::string data = game_analytics::getConversionData(platform::NonOrganicInstall, false);
    if (data.empty()) {
        if (!mConversionRetryStarted && !mConversionCheckTimer.isActive()) {
            mConversionRetryStarted = true;
            mConversionCheckTimer = VantorTimer::createInQueue23([this] { _checkConversionData(); }, false,
                                                                 "", kConversionRetrySeconds);
        }
        return;
    }
    if (getSavedData(kInviterKey).isValid())
        return;
    if (data.find(kInviteMediaSource) == std::string::npos)
        return;
    const std::unique_ptr<json::Value> parsed = json::parse(data.c_str());
    if (!parsed || !parsed->isObject())
        return;
    const std::string inviter = stringMember(*parsed, "tolmar_account_id");
    if (stringMember(*parsed, "media_source") != kInviteMediaSource || !isAccountIdForm(inviter) ||
        inviter == ownAccountId())
        return;
    setSavedString(inviter.c_str(), kInviterKey);
    protocol::action_trackInvitedPlayerJoined(inviter);
}

} // namespace player_info::api
