// An alliance member as a player's profile carries it, and the player's own
// membership, which the alliances feature installs at start-up. Main thread
// only; a record is a value whose copies share the member data.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <functional>
#include <memory>

namespace proto_vantor::alliance {
class PlayerAllianceInfo;
}

namespace alliances::api {

class AlliancePlayer {
public:
    // Member types as the protocol numbers them, one lower.
    static constexpr int kLeader = 0;
    static constexpr int kViceLeader = 1;
    static constexpr int kMember = 2;
    static constexpr int kNoMember = 3;

    void load(const proto_vantor::alliance::PlayerAllianceInfo& message);

    // The alliance's title; empty when not a member.
    const String& getName() const { return mName; }
    int getMemberType() const { return mMemberType; }
    bool isEmpty() const { return mData == nullptr; }
    // The server's record, shared by the copies; null when not a member.
    const std::shared_ptr<const proto_vantor::alliance::PlayerAllianceInfo>& getData() const { return mData; }

private:
    String mName;
    int mMemberType = kNoMember;
    std::shared_ptr<const proto_vantor::alliance::PlayerAllianceInfo> mData;
};

// The player's own member record, or null when the player is in no alliance.
using OwnMemberSource = std::function<const AlliancePlayer*()>;
// An empty source uninstalls.
void setOwnMemberSource(OwnMemberSource source);
// Null without a source.
const AlliancePlayer* getOwnMember();

} // namespace alliances::api
