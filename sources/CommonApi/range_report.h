// The reports of a value outside its range: "<what> less than <bound>" or
// "<what> greater than <bound>" with the value. Macros, so the report names
// the caller's file and its text is the written comparison.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#define VANTOR_REPORT_LESS(what, bound, value)                                                               \
    TOLMAR_SOFT_ASSERT_MSG(!what " less than " bound, "value '%d'", (value))
#define VANTOR_REPORT_GREATER(what, bound, value)                                                            \
    TOLMAR_SOFT_ASSERT_MSG(!what " greater than " bound, "value '%d'", (value))
