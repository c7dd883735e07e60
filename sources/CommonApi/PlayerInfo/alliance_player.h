// One player's membership of an alliance, as every profile carries it and as
// the alliances feature keeps the player's own, which it installs as the own
// member source. Main thread only; a value whose copies share the alliance.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/PlayerInfo/alliance.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace proto_vantor::alliance {
class PlayerAllianceInfo;
}

namespace alliances::api {

class AlliancePlayer {
public:
    // The protocol's numbers, one lower; a protocol "not set" is -1.
    enum MemberType : int32_t {
        Leader = 0,
        ViceLeader = 1,
        Member = 2,
        // The initial value and the one that replaces an invalid number.
        None = 3,
    };

    // The membership of the player's own owner state: the four values of
    // the message and the alliance the caller loaded from it. Always true.
    bool load(const proto_vantor::alliance::PlayerAllianceInfo& message, std::shared_ptr<Alliance> alliance);
    // Another player's membership: the four values, and a new alliance when
    // the message carries one (else the held one stays). Always true.
    bool load(const proto_vantor::alliance::PlayerAllianceInfo& message);
    // A membership the player begins now on this device: own account, the
    // server time, no war points.
    void initOwn(std::shared_ptr<Alliance> alliance, MemberType memberType);
    void setMemberType(MemberType memberType) { mMemberType = memberType; }
    // Alliance::refresh on the shared alliance.
    void refreshAlliance(const proto_vantor::alliance::Alliance& message);
    // League points won in the rating arena count as war points of the
    // member and of the alliance.
    void addArenaPoints(uint32_t points);
    // A dismissed member's war points leave the alliance; the own record
    // keeps its own.
    void removeAllianceWarPoints(uint32_t amount);

    const String& getAccountId() const { return mAccountId; }
    uint64_t getJoinedAt() const { return mJoinedAt; }
    uint32_t getWarPoints() const { return mWarPoints; }
    MemberType getMemberType() const { return mMemberType; }
    const std::shared_ptr<Alliance>& getAlliance() const { return mAlliance; }
    // Not a member of any alliance.
    bool isEmpty() const { return mAlliance == nullptr; }

private:
    // Account, join time, war points and rank.
    void takeValues(const proto_vantor::alliance::PlayerAllianceInfo& message);

    String mAccountId;
    uint64_t mJoinedAt = 0;
    uint32_t mWarPoints = 0;
    MemberType mMemberType = None;
    std::shared_ptr<Alliance> mAlliance;
};

// The player's own member record, or null when the player is in no alliance.
using OwnMemberSource = std::function<const AlliancePlayer*()>;
// An empty source uninstalls.
void setOwnMemberSource(OwnMemberSource source);
// Null without a source.
const AlliancePlayer* getOwnMember();

} // namespace alliances::api
