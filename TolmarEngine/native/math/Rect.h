// An axis-aligned rectangle (origin and size) of ints or floats, as the UI and
// the renderer use it. A plain value; any thread.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

template <class T> struct Rect {
    T x = 0, y = 0, w = 0, h = 0;

    // Grows by dx, dy on every side; a negative size that results is reported.
    void expand(T dx, T dy) {
        // The check's text is part of its report.
        // clang-format off
        TOLMAR_SOFT_ASSERT(w + 2*dx >= 0 && h + 2*dy >= 0);
        // clang-format on
        x -= dx;
        y -= dy;
        w += 2 * dx;
        h += 2 * dy;
    }

    // Grows the size only, keeping the origin.
    void grow(T dx, T dy) {
        TOLMAR_SOFT_ASSERT(w + dx >= 0 && h + dy >= 0);
        w += dx;
        h += dy;
    }
};
