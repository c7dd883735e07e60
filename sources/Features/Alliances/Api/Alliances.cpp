#include "sources/Features/Alliances/Api/Alliances.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Alliances/Api/alliances_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <cstdint>

namespace alliances::api {
namespace {

namespace alliance = proto_vantor::alliance;

plist::Elem allianceConfig() {
    return plist::Elem(config::getNum() > Alliances::kConfig ? config::get(Alliances::kConfig) : nullptr);
}

const std::vector<gameAPI::AlienProfile>& emptyMembers() {
    static const std::vector<gameAPI::AlienProfile> members;
    return members;
}

const gameAPI::AlienProfile& emptyProfile() {
    static const gameAPI::AlienProfile profile;
    return profile;
}

// Rank first (leader, vice leaders, members), then the earliest join.
bool comesBefore(const gameAPI::AlienProfile& a, const gameAPI::AlienProfile& b) {
    const AlliancePlayer& first = a.getAllianceMember();
    const AlliancePlayer& second = b.getAllianceMember();
    if (first.getMemberType() != second.getMemberType())
        return first.getMemberType() < second.getMemberType();
    return first.getJoinedAt() < second.getJoinedAt();
}

void setRank(gameAPI::AlienProfile& profile, AlliancePlayer::MemberType rank) {
    AlliancePlayer member = profile.getAllianceMember();
    member.setMemberType(rank);
    profile.setAllianceMember(member);
}

// Config 6's campaign mission. Without a stage (the block or its key
// missing, or 0) the stage index would be -1, no country: the feature stays
// locked behind a mission never reached, which every check reads without a
// report.
gameAPI::Feature::UnlockCondition unlockCondition() {
    const config::OptionalKeys optional;
    const plist::Elem unlock = allianceConfig().getElem("feature_unlock_condition");
    const int stage = unlock.getElem("campaign_stage").getInt(0);
    if (stage < 1)
        return {1, static_cast<uint32_t>(gameAPI::Country::Num) - 1, UINT32_MAX};
    return {1, static_cast<uint32_t>(stage - 1),
            static_cast<uint32_t>(std::max(0, unlock.getElem("campaign_mission").getInt(0)))};
}

void sendMembersChanged() {
    event::send<game_event::Id::AllianceMembersChanged>();
}

} // namespace

Alliances* Alliances::get() {
    // Null for an empty slot or another class in it.
    return dynamic_cast<Alliances*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void Alliances::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new Alliances; } : nullptr);
    // Through the context, so a feature replaced by the next enter is never
    // asked.
    setOwnMemberSource(registered ? OwnMemberSource([]() -> const AlliancePlayer* {
        const Alliances* alliances = get();
        return alliances ? alliances->getPlayer() : nullptr;
    })
                                  : OwnMemberSource());
}

Alliances::Alliances() = default;

Alliances::~Alliances() = default;

bool Alliances::getDiscordUnlockCondition(uint32_t& stage, uint32_t& mission) {
    // Without a condition the alliance shows no Discord button.
    const plist::Elem record = [] {
        const config::OptionalKeys optional;
        return allianceConfig().getElem("discord_unlock_condition");
    }();
    const int configStage = record.getElem("campaign_stage").getInt(0);
    const int configMission = record.getElem("campaign_mission").getInt(-1);
    // Stages count from 1 in the config.
    if (!record.isValid() || configStage < 1 || configMission < 0)
        return false;
    stage = uint32_t(configStage - 1);
    mission = uint32_t(configMission);
    return true;
}

gameAPI::Resources Alliances::getCreationPrice() {
    const int64_t gold = allianceConfig().getElem("creation_gold_count").getInt64(10000);
    return {{gameAPI::resource::Type::Gold, static_cast<uint64_t>(std::max<int64_t>(gold, 0))}};
}

void Alliances::getOnlineIndicatorSec(uint32_t& redSec, uint32_t& yellowSec) {
    const config::OptionalKeys optional;
    const plist::Elem indicator = allianceConfig().getElem("online_indicator");
    redSec = tools::parseTimeIntervalSec(indicator.getElem("red").getString("7d"));
    yellowSec = tools::parseTimeIntervalSec(indicator.getElem("yellow").getString("15m"));
}

uint32_t Alliances::getRejoinCooldown() {
    const plist::Elem cooldown = allianceConfig().getElem("rejoin_cooldown");
    return cooldown.isValid() ? tools::parseTimeIntervalSec(cooldown.getString("")) : 0;
}

uint32_t Alliances::getLeavingButtonDelay() {
    const plist::Elem delay = allianceConfig().getElem("alliance_leaving_button_delay");
    return delay.isValid() ? tools::parseTimeIntervalSec(delay.getString("")) : 0;
}

gameAPI::Reward Alliances::getJoinRewards() {
    const plist::Elem rewards = allianceConfig().getElem("join_rewards");
    return rewards.isValid() ? gameAPI::Reward::fromPlist(rewards) : gameAPI::Reward();
}

uint32_t Alliances::getMaxMemberCount() {
    return static_cast<uint32_t>(allianceConfig().getElem("max_member_count").getInt(50));
}

bool Alliances::isInAllianceWar() const {
    return hasAlliance() && mPlayer->getAlliance()->getInstanceType() != 0;
}

std::shared_ptr<Alliance> Alliances::getOwnAlliance() const {
    return mPlayer ? mPlayer->getAlliance() : nullptr;
}

bool Alliances::isCooldownRunning() const {
    return api_tools::isInFuture(static_cast<int64_t>(mJoinedAt + getRejoinCooldown()));
}

Alliances::CreateErrorType Alliances::canCreateAlliance() const {
    if (hasAlliance())
        return CreateErrorType::HasAlliance;
    if (!PlayerProfile::getResources().hasEnough(getCreationPrice(), false))
        return CreateErrorType::NotEnoughGold;
    if (isCooldownRunning())
        return CreateErrorType::Cooldown;
    return CreateErrorType::None;
}

void Alliances::createAlliance(const String& title, CreateCallback callback) {
    if (!VANTOR_CHECK(canCreateAlliance() == CreateErrorType::None))
        return;
    mCreateRequest = protocol::request_createAlliance(
        title.data(),
        [this, callback = std::move(callback)](const alliance::CreateAllianceResponse* response) {
            if (!response->has_alliance()) {
                if (callback)
                    callback(false, CreateErrorType::NameNotUnique);
                return;
            }
            auto alliance = std::make_shared<Alliance>();
            const bool loaded = alliance->load(response->alliance());
            if (loaded) {
                mPlayer = std::make_unique<AlliancePlayer>();
                mPlayer->initOwn(alliance, AlliancePlayer::Leader);
                PlayerProfile::get().spendResources(getCreationPrice(), "CreateAlliance");
                mJoinedAt = mPlayer->getJoinedAt();
                const std::string id = alliance->getInternalId().data();
                Members& members = mAlliancesMembers[id];
                members.clear();
                gameAPI::AlienProfile own;
                own.fillFromOwnProfile();
                members.push_back(std::move(own));
                mFetched.insert(id);
            }
            if (callback)
                callback(loaded, CreateErrorType::None);
        });
}

Alliances::JoinErrorType Alliances::canJoinAlliance(const std::shared_ptr<Alliance>& alliance) const {
    if (hasAlliance())
        return JoinErrorType::HasAlliance;
    if (!alliance || alliance->getJoinType() != Alliance::Open)
        return JoinErrorType::Closed;
    // The profile's power is computed only where a screen asks for it, so a
    // player who never opened one would count as powerless here.
    if (alliance->getRequiredPower() > PlayerProfile::get().updatePower())
        return JoinErrorType::MinPower;
    if (isCooldownRunning())
        return JoinErrorType::Cooldown;
    return JoinErrorType::None;
}

void Alliances::joinAlliance(const std::shared_ptr<Alliance>& alliance) {
    if (!VANTOR_CHECK(canJoinAlliance(alliance) == JoinErrorType::None))
        return;
    _setOwnAlliance(alliance);
    protocol::action_joinAlliance(alliance->getInternalId().data());
    sendMembersChanged();
}

void Alliances::_setOwnAlliance(const std::shared_ptr<Alliance>& alliance) {
    mPlayer = std::make_unique<AlliancePlayer>();
    mPlayer->initOwn(alliance, AlliancePlayer::Member);
    const std::string id = alliance->getInternalId().data();
    if (mFetched.count(id) != 0) {
        gameAPI::AlienProfile own;
        own.fillFromOwnProfile();
        mAlliancesMembers[id].push_back(std::move(own));
        _sortAllianceMembers(id.c_str());
    }
    mJoinedAt = mPlayer->getJoinedAt();
}

Alliances::JoinErrorType Alliances::canJoinBestFittingAlliance() const {
    return isCooldownRunning() ? JoinErrorType::Cooldown : JoinErrorType::None;
}

void Alliances::joinBestFittingAlliance(JoinCallback callback) {
    if (!VANTOR_CHECK(canJoinBestFittingAlliance() == JoinErrorType::None))
        return;
    mPlayer.reset();
    mBestFittingRequest = protocol::request_getBestFittingAlliance(
        [this, callback = std::move(callback)](const alliance::GetBestFittingAllianceResponse* response) {
            bool joined = false;
            if (response->has_alliance()) {
                auto alliance = std::make_shared<Alliance>();
                joined = alliance->load(response->alliance());
                if (joined)
                    _setOwnAlliance(alliance);
            }
            if (callback)
                callback(joined);
        });
}

bool Alliances::leaveAlliance() {
    if (!mPlayer)
        return false;
    const std::shared_ptr<Alliance> alliance = mPlayer->getAlliance();
    const std::string id = alliance ? alliance->getInternalId().data() : "";
    Members& members = membersOf(id.c_str());
    const auto own =
        std::find_if(members.begin(), members.end(), [this](const gameAPI::AlienProfile& member) {
            return member.getAllianceMember().getAccountId() == mPlayer->getAccountId();
        });
    if (own != members.end()) {
        members.erase(own);
        _sortAllianceMembers(id.c_str());
    }
    mPlayer.reset();
    protocol::action_exitAlliance(id);
    event::send<game_event::Id::AllianceLeft>();
    return true;
}

bool Alliances::_load(const proto_vantor::OwnerEnterResponse& response) {
    mPlayer.reset();
    lock(unlockCondition());
    const alliance::PlayerAllianceInfo& info = response.player_alliance_info();
    mJoinedAt = info.joined_at();
    if (!response.has_player_alliance_info() || !info.has_alliance())
        return true;
    auto alliance = std::make_shared<Alliance>();
    if (!alliance->load(info.alliance()))
        return false;
    mPlayer = std::make_unique<AlliancePlayer>();
    if (!mPlayer->load(info, alliance)) {
        mPlayer.reset();
        return false;
    }
    return true;
}

bool Alliances::isOwnAlliance(const char* internalAllianceId) const {
    return hasAlliance() && mPlayer->getAlliance()->getInternalId() == internalAllianceId;
}

bool Alliances::isOwnLeader() const {
    return hasAlliance() && mPlayer->getMemberType() == AlliancePlayer::Leader;
}

Alliances::Members& Alliances::membersOf(const char* internalAllianceId) {
    return mAlliancesMembers[internalAllianceId];
}

gameAPI::AlienProfile* Alliances::findMember(Members& members, const String& accountId) {
    const auto found =
        std::find_if(members.begin(), members.end(), [&accountId](const gameAPI::AlienProfile& m) {
            return m.getAllianceMember().getAccountId() == accountId;
        });
    return found == members.end() ? nullptr : &*found;
}

uint32_t Alliances::requestAllianceMembers(const char* internalAllianceId, std::function<void()> done,
                                           bool force) {
    const std::string id = internalAllianceId;
    if (!force && mFetched.count(id) != 0) {
        if (done)
            done();
        return 0;
    }
    const bool wasOwn = isOwnAlliance(internalAllianceId);
    const uint32_t request = protocol::request_getAllianceInfo(
        id,
        [this, id, wasOwn, done = std::move(done)](const proto_vantor::GetAllianceInfoResponse* response) {
            _onMembers(id, wasOwn, *response);
            if (done)
                done();
        });
    mMemberRequests.emplace_back(request);
    return request;
}

void Alliances::_onMembers(const std::string& internalAllianceId, bool wasOwn,
                           const proto_vantor::GetAllianceInfoResponse& response) {
    Members& members = mAlliancesMembers[internalAllianceId];
    members.clear();
    // A player who left, or joined another alliance, while the answer was on
    // its way keeps the alliance they are in now.
    if (wasOwn && response.has_alliance() && isOwnAlliance(internalAllianceId.c_str()) &&
        response.alliance().internal_alliance_id() == internalAllianceId)
        mPlayer->refreshAlliance(response.alliance());
    // No alliance holds more than its largest member count.
    const int maxMembers = static_cast<int>(std::min<uint32_t>(getMaxMemberCount(), INT32_MAX));
    VANTOR_CHECK_NOT_ABOVE(response.members_size(), maxMembers);
    for (const proto_vantor::AlienProfile& message : response.members()) {
        if (members.size() >= static_cast<size_t>(maxMembers))
            break;
        gameAPI::AlienProfile member;
        if (member.load(message))
            members.push_back(std::move(member));
    }
    mFetched.insert(internalAllianceId);
    _sortAllianceMembers(internalAllianceId.c_str());
}

const std::vector<gameAPI::AlienProfile>&
Alliances::getAllianceMembers(const char* internalAllianceId) const {
    const auto found = mAlliancesMembers.find(internalAllianceId);
    return found == mAlliancesMembers.end() ? emptyMembers() : found->second;
}

unsigned Alliances::getAllianceMembersCount(const char* internalAllianceId) const {
    if (!TOLMAR_SOFT_ASSERT(mAlliancesMembers.count(internalAllianceId) > 0))
        return 0;
    return static_cast<unsigned>(mAlliancesMembers.at(internalAllianceId).size());
}

const gameAPI::AlienProfile& Alliances::getAllianceMember(const char* internalAllianceId,
                                                          unsigned index) const {
    if (!TOLMAR_SOFT_ASSERT(mAlliancesMembers.count(internalAllianceId) > 0))
        return emptyProfile();
    const Members& members = mAlliancesMembers.at(internalAllianceId);
    return index < members.size() ? members[index] : emptyProfile();
}

std::vector<Alliances::MemberAction> Alliances::getMemberActions(const char* internalAllianceId,
                                                                 const String& accountId) {
    if (!hasAlliance() || accountId == PlayerProfile::get().getAccount().getAccountId() ||
        !isOwnAlliance(internalAllianceId) || mPlayer->getMemberType() == AlliancePlayer::Member)
        return {MemberAction::Profile};
    const gameAPI::AlienProfile* target = findMember(membersOf(internalAllianceId), accountId);
    if (!target)
        return {MemberAction::Profile};
    const AlliancePlayer::MemberType rank = target->getAllianceMember().getMemberType();
    // Only the leader's dismissal is carried out, so only the leader is
    // offered it.
    if (mPlayer->getMemberType() != AlliancePlayer::Leader)
        return {MemberAction::Profile};
    if (rank == AlliancePlayer::ViceLeader)
        return {MemberAction::Profile, MemberAction::AppointLeader, MemberAction::Dismiss};
    return {MemberAction::Profile, MemberAction::Dismiss};
}

bool Alliances::changeRank(const char* internalAllianceId, const String& accountId,
                           AlliancePlayer::MemberType required, AlliancePlayer::MemberType target) {
    if (!isOwnLeader() || !isOwnAlliance(internalAllianceId))
        return false;
    gameAPI::AlienProfile* member = findMember(membersOf(internalAllianceId), accountId);
    if (!member || member->getAllianceMember().getMemberType() != required)
        return false;
    setRank(*member, target);
    return true;
}

bool Alliances::appointLeader(const char* internalAllianceId, const String& accountId) {
    if (!changeRank(internalAllianceId, accountId, AlliancePlayer::ViceLeader, AlliancePlayer::Leader))
        return false;
    mPlayer->setMemberType(AlliancePlayer::ViceLeader);
    // The own entry follows, so the list never holds two leaders.
    updateOwnMemberInfo();
    _sortOwnAllianceMembers();
    protocol::action_setLeader(internalAllianceId, accountId.data());
    sendMembersChanged();
    return true;
}

bool Alliances::promoteMember(const char* internalAllianceId, const String& accountId) {
    if (!changeRank(internalAllianceId, accountId, AlliancePlayer::Member, AlliancePlayer::ViceLeader))
        return false;
    _sortOwnAllianceMembers();
    protocol::action_setMemberType(internalAllianceId, accountId.data(), AlliancePlayer::ViceLeader);
    sendMembersChanged();
    return true;
}

bool Alliances::demoteMember(const char* internalAllianceId, const String& accountId) {
    if (!changeRank(internalAllianceId, accountId, AlliancePlayer::ViceLeader, AlliancePlayer::Member))
        return false;
    _sortOwnAllianceMembers();
    protocol::action_setMemberType(internalAllianceId, accountId.data(), AlliancePlayer::Member);
    sendMembersChanged();
    return true;
}

bool Alliances::dismissMember(const char* internalAllianceId, const String& accountId, int reason) {
    if (!isOwnLeader() || !isOwnAlliance(internalAllianceId))
        return false;
    Members& members = membersOf(internalAllianceId);
    gameAPI::AlienProfile* member = findMember(members, accountId);
    if (!member)
        return false;
    mPlayer->removeAllianceWarPoints(member->getAllianceMember().getWarPoints());
    members.erase(members.begin() + (member - members.data()));
    protocol::action_kickMember(internalAllianceId, accountId.data(), reason);
    sendMembersChanged();
    return true;
}

bool Alliances::setAdmission(Alliance::JoinType joinType, uint64_t requiredPower) {
    if (!isOwnLeader())
        return false;
    Alliance& alliance = *mPlayer->getAlliance();
    const std::string id = alliance.getInternalId().data();
    const bool joinTypeChanged = alliance.setJoinType(joinType);
    if (joinTypeChanged)
        protocol::action_editJoinType(id, joinType);
    const bool powerChanged = alliance.setRequiredPower(requiredPower);
    if (powerChanged)
        protocol::action_editRequiredPower(id, requiredPower);
    if (joinTypeChanged || powerChanged)
        event::send<game_event::Id::AllianceSettingsChanged>();
    return true;
}

bool Alliances::setDescription(const String& description) {
    if (!isOwnLeader())
        return false;
    Alliance& alliance = *mPlayer->getAlliance();
    if (alliance.setDescription(description)) {
        protocol::action_editDescription(alliance.getInternalId().data(), description.data());
        event::send<game_event::Id::AllianceSettingsChanged>();
    }
    return true;
}

bool Alliances::setSocialLink(const String& socialLink) {
    if (!isOwnLeader())
        return false;
    Alliance& alliance = *mPlayer->getAlliance();
    if (alliance.setSocialLink(socialLink)) {
        protocol::action_editSocialLink(alliance.getInternalId().data(), socialLink.data());
        event::send<game_event::Id::AllianceSettingsChanged>();
    }
    return true;
}

void Alliances::updateOwnMemberInfo() {
    if (!hasAlliance())
        return;
    const auto found = mAlliancesMembers.find(mPlayer->getAlliance()->getInternalId().data());
    if (found == mAlliancesMembers.end())
        return;
    if (gameAPI::AlienProfile* own = findMember(found->second, mPlayer->getAccountId()))
        own->setAllianceMember(*mPlayer);
}

void Alliances::_sortAllianceMembers(const char* internalAllianceId) {
    Members& members = membersOf(internalAllianceId);
    std::sort(members.begin(), members.end(), comesBefore);
}

void Alliances::_sortOwnAllianceMembers() {
    if (hasAlliance())
        _sortAllianceMembers(mPlayer->getAlliance()->getInternalId().data());
}

} // namespace alliances::api
