// A finger held on one screen point while the page manager updates in fixed
// steps: how tests drive buttons that act while pressed. Main thread only.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "tests/support/engine/touches.h"

#include <glm/vec2.hpp>

namespace test_support {

// A finger down at `at`, kept there for `seconds` of page updates in fixed
// steps, lifted when `release`.
inline void holdAt(const glm::vec2& at, float seconds, float step, bool release) {
    touchAt(at, 0);
    for (int i = 0; i < static_cast<int>(seconds / step + 0.5f); ++i)
        page_manager::update(step);
    if (release)
        touchAt(at, 2);
}

} // namespace test_support
