// The liveness anchor of a squad view: the squad's view position, unit name,
// alive flag and whether cannon impacts stay on it in every battle mode, owned by the squad view in a shared
// pointer. Effects and affectors that follow a squad hold only a weak handle and, once it has expired, keep
// the last position they saw. Main thread only.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <memory>

namespace battle::view {

struct SquadAnchor {
    glm::vec2 position{0.0f};
    gameAPI::Unit::Name name = gameAPI::Unit::Name::Num;
    bool alive = true;
    bool attachImpacts = false;
};

using SquadHandle = std::weak_ptr<const SquadAnchor>;

// Reads a followed squad's position: the anchor's while it exists, the last
// one read once it has gone.
class SquadFollower {
public:
    explicit SquadFollower(SquadHandle squad) : mSquad(std::move(squad)) { getPosition(); }

    // False once the anchor has gone (or for an empty handle): the position stays.
    bool isFollowing() const { return !mSquad.expired(); }
    glm::vec2 getPosition() {
        if (const std::shared_ptr<const SquadAnchor> anchor = mSquad.lock())
            mLastPosition = anchor->position;
        return mLastPosition;
    }

private:
    SquadHandle mSquad;
    glm::vec2 mLastPosition{0.0f};
};

} // namespace battle::view
