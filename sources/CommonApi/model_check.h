// The soft checks of the game model whose report texts name the expression
// checked: "Fail to" checks and bound checks with the offending value. Any
// thread; nothing returned is owned.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

// clang-format off
// True when `expr` holds; otherwise the report "Fail to <expr>" and false.
#define VANTOR_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))

// True when value <= bound; otherwise "<value> greater than <bound>" with the value.
#define VANTOR_CHECK_NOT_ABOVE(value, bound)                                                                 \
    ((value) <= (bound) ||                                                                                   \
     TOLMAR_SOFT_ASSERT_MSG(!#value " greater than " #bound, "value '%d'", static_cast<int>(value)))

// True when value >= bound; otherwise "<value> less than <bound>" with the value.
#define VANTOR_CHECK_NOT_BELOW(value, bound)                                                                 \
    ((value) >= (bound) ||                                                                                   \
     TOLMAR_SOFT_ASSERT_MSG(!#value " less than " #bound, "value '%d'", static_cast<int>(value)))
// clang-format on
