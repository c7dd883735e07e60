// A game sprite affector that shows or hides the sprite once a delay has
// passed, then ends: the war base's, kept with the other sprite affectors so
// the battle views below the war base use it too. Main thread only
// (frame-queue updates); made with new and owned by the game sprite it is
// added to.
#pragma once

#include "sources/Tools/Affectors/TimeRangeAffector.h"

namespace war_base::view {

class VisibleAffector : public TimeRangeAffector {
public:
    VisibleAffector(bool visible, float delay);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new VisibleAffector(*this); }

private:
    bool mVisible;
};

} // namespace war_base::view
