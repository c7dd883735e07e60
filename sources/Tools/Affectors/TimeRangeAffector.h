// The base of the game's sprite affectors: a game sprite affector tied to one
// time range, which every update advances before the subclass acts on it.
// Main thread only (frame-queue updates). Affectors are made with new and
// owned by the game sprite they are added to.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"

class TimeRangeAffector : public GameSprite::Affector {
public:
    TimeRangeAffector(int interpolateType, float start, float end) : mRange(interpolateType, start, end) {}

    // Gives the range another curve (a TimeRange::InterpolateType); answers
    // the affector, so it can be made, eased and added in one expression.
    TimeRangeAffector* eased(int interpolateType) {
        mRange.setInterpolation(interpolateType);
        return this;
    }

    // Advances the range; subclasses call it first and answer for themselves.
    bool update(GameSprite*, float step) override {
        mRange.update(step);
        return true;
    }

protected:
    // Active or finished: the range's time has reached its start.
    bool isStarted() const { return !mRange.isWaiting(); }

    TimeRange mRange;
};
