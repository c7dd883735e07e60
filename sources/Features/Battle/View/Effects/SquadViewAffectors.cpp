#include "sources/Features/Battle/View/Effects/SquadViewAffectors.h"

#include "sources/Tools/Affectors/sprite_geometry.h"

namespace battle::view {

FollowSquadViewAffector::FollowSquadViewAffector(SquadHandle squad, const glm::vec2& offset, float start,
                                                 float end)
    : TimeRangeAffector(TimeRange::Linear, start, end), mSquad(std::move(squad)), mOffset(offset) {}

bool FollowSquadViewAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (isStarted())
        if (Sprite* sprite = owner->getSprite())
            sprite_geometry::centreAt(*sprite, mSquad.getPosition() + mOffset);
    return !mRange.isFinished();
}

ReachSquadViewAffector::ReachSquadViewAffector(const glm::vec2& from, SquadHandle squad,
                                               const glm::vec2& offset, float start, float end)
    : TimeRangeAffector(TimeRange::Linear, start, end), mFrom(from), mSquad(std::move(squad)),
      mOffset(offset) {}

bool ReachSquadViewAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (isStarted())
        if (Sprite* sprite = owner->getSprite()) {
            const float progress = mRange.isFinished() ? 1.0f : mRange.getProgress();
            const glm::vec2 goal = mSquad.getPosition() + mOffset;
            sprite_geometry::centreAt(*sprite, mFrom + (goal - mFrom) * progress);
        }
    return !mRange.isFinished();
}

} // namespace battle::view
