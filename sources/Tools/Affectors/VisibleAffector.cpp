#include "sources/Tools/Affectors/VisibleAffector.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"

namespace war_base::view {

VisibleAffector::VisibleAffector(bool visible, float delay)
    : TimeRangeAffector(TimeRange::Linear, 0.0f, delay), mVisible(visible) {}

bool VisibleAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (!mRange.isFinished())
        return true;
    if (Sprite* sprite = owner->getSprite())
        sprite->setVisible(mVisible);
    return false;
}

} // namespace war_base::view
