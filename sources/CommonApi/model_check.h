// The soft checks of the game model whose report texts are the written
// expression: "Fail to" checks, and bound checks with the offending value.
// Any thread; nothing returned is owned.
#pragma once

#include "sources/CommonApi/range_report.h"

// clang-format off
// True when `expr` holds; otherwise the report "Fail to <expr>" and false.
#define VANTOR_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

// True when value <= bound; otherwise "<value> greater than <bound>" with the value.
#define VANTOR_CHECK_NOT_ABOVE(value, bound)                                                                 \
    ((value) <= (bound) || VANTOR_REPORT_GREATER(#value, #bound, static_cast<int>(value)))

// True when value >= bound; otherwise "<value> less than <bound>" with the value.
#define VANTOR_CHECK_NOT_BELOW(value, bound)                                                                 \
    ((value) >= (bound) || VANTOR_REPORT_LESS(#value, #bound, static_cast<int>(value)))
