// Game sprite affectors that tie a sprite to a squad view: one keeps it on
// the squad, one flies it from a point to the squad where the squad is when
// the flight ends. Main thread only (frame-queue updates); made with new and
// owned by the game sprite they are added to. They hold the squad only
// through its weak handle and stay at the last position once it has gone.
#pragma once

#include "sources/Features/Battle/View/Units/SquadAnchor.h"
#include "sources/Tools/Affectors/TimeRangeAffector.h"

#include <glm/vec2.hpp>

namespace battle::view {

// From `start` on, and on the update that ends the range, centres the sprite
// on the squad's position + offset; an end of +infinity follows for ever.
class FollowSquadViewAffector : public TimeRangeAffector {
public:
    FollowSquadViewAffector(SquadHandle squad, const glm::vec2& offset, float start, float end);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new FollowSquadViewAffector(*this); }

private:
    SquadFollower mSquad;
    glm::vec2 mOffset;
};

// Centres the sprite on the way from `from` to the squad's current position
// + offset, linear over the range; the update that ends the range puts it on
// the goal.
class ReachSquadViewAffector : public TimeRangeAffector {
public:
    ReachSquadViewAffector(const glm::vec2& from, SquadHandle squad, const glm::vec2& offset, float start,
                           float end);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new ReachSquadViewAffector(*this); }

private:
    glm::vec2 mFrom;
    SquadFollower mSquad;
    glm::vec2 mOffset;
};

} // namespace battle::view
