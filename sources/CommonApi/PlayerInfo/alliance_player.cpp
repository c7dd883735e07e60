#include "sources/CommonApi/PlayerInfo/alliance_player.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/PlayerInfo/own_profile.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace alliances::api {
namespace alliance_player {

OwnMemberSource& ownMemberSource() {
    static OwnMemberSource source;
    return source;
}

// The protocol's number one lower; a number past the last valid one is
// reported and replaced by None, while "not set" stays -1.
AlliancePlayer::MemberType memberTypeFromProto(int value) {
    if (value >= 4) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid MemberType enum value!!!", "value '%d'", value - 1);
        return AlliancePlayer::None;
    }
    return static_cast<AlliancePlayer::MemberType>(value - 1);
}

} // namespace alliance_player

bool AlliancePlayer::load(const proto_vantor::alliance::PlayerAllianceInfo& message,
                          std::shared_ptr<Alliance> alliance) {
    takeValues(message);
    mAlliance = std::move(alliance);
    return true;
}

bool AlliancePlayer::load(const proto_vantor::alliance::PlayerAllianceInfo& message) {
    takeValues(message);
    if (message.has_alliance()) {
        mAlliance = std::make_shared<Alliance>();
        mAlliance->load(message.alliance());
    }
    return true;
}

void AlliancePlayer::takeValues(const proto_vantor::alliance::PlayerAllianceInfo& message) {
    mAccountId = String(message.account_id().c_str());
    mJoinedAt = message.joined_at();
    mWarPoints = message.war_points();
    mMemberType = alliance_player::memberTypeFromProto(message.member_type());
}

void AlliancePlayer::initOwn(std::shared_ptr<Alliance> alliance, MemberType memberType) {
    gameAPI::own_profile::Facts facts;
    mAccountId = gameAPI::own_profile::get(facts) ? facts.accountId : String();
    mJoinedAt = static_cast<uint64_t>(api_tools::getServerTime());
    mWarPoints = 0;
    mMemberType = memberType;
    mAlliance = std::move(alliance);
}

void AlliancePlayer::refreshAlliance(const proto_vantor::alliance::Alliance& message) {
    if (mAlliance)
        mAlliance->refresh(message);
}

void setOwnMemberSource(OwnMemberSource source) {
    alliance_player::ownMemberSource() = std::move(source);
}

const AlliancePlayer* getOwnMember() {
    const OwnMemberSource& source = alliance_player::ownMemberSource();
    return source ? source() : nullptr;
}

void AlliancePlayer::addArenaPoints(uint32_t points) {
    mWarPoints = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(mWarPoints) + points, UINT32_MAX));
    if (mAlliance)
        mAlliance->addWarPoints(points);
}

void AlliancePlayer::removeAllianceWarPoints(uint32_t amount) {
    if (mAlliance)
        mAlliance->removeWarPoints(amount);
}

} // namespace alliances::api
