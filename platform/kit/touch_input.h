// The touch screen as the host drives it: fingers that go down, move and lift,
// hit-tested in the key window and delivered to the views they began on, as the
// platform does. Main thread.
#pragma once

#include "platform/kit/geometry.h"
#include "platform/kit/view.h"

#include <cstddef>
#include <vector>

namespace kit::driver {

struct Finger {
    int id;
    Point location; // window points
};

// Began adds the fingers (an id already down is ignored, as is a finger over no
// view); moved, ended and cancelled act on fingers that are down (others are
// ignored). The changed touches go to their views in the order listed.
void sendTouches(TouchPhase phase, const std::vector<Finger>& fingers);
// Cancels every finger that is down (focus lost, window hidden).
void cancelAllTouches();
size_t activeTouchCount();

} // namespace kit::driver
