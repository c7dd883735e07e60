// The tutorial's soft check of a condition: true when it holds, else false
// after the report "Fail to <condition> !!!". A macro, so the report names
// the condition and the file of the caller. Main thread only.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

// clang-format off
#define TUTORIAL_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on
