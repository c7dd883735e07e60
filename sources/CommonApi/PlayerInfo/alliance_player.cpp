#include "sources/CommonApi/PlayerInfo/alliance_player.h"

#include "sources/Context/Protocol/Proto/alliance.pb.h"

namespace alliances::api {
namespace alliance_player {

OwnMemberSource& ownMemberSource() {
    static OwnMemberSource source;
    return source;
}

} // namespace alliance_player

void AlliancePlayer::load(const proto_vantor::alliance::PlayerAllianceInfo& message) {
    mData = std::make_shared<const proto_vantor::alliance::PlayerAllianceInfo>(message);
    mName = String(message.alliance().title().c_str());
    const int type = static_cast<int>(message.member_type()) - 1;
    mMemberType = type >= kLeader && type < kNoMember ? type : kNoMember;
}

void setOwnMemberSource(OwnMemberSource source) {
    alliance_player::ownMemberSource() = std::move(source);
}

const AlliancePlayer* getOwnMember() {
    const OwnMemberSource& source = alliance_player::ownMemberSource();
    return source ? source() : nullptr;
}

} // namespace alliances::api
