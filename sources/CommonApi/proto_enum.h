// The check every conversion of a game enumeration to its protocol number
// makes. Any thread; nothing returned is owned.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

// True when `value` lies in 0..count-1; otherwise the invalid-value report of
// the enumeration `Name` and false. A macro, so the report names the file of
// the conversion that failed.
#define VANTOR_CHECK_ENUM(Name, value, count)                                                                \
    ((static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(count)) ||                  \
     TOLMAR_SOFT_ASSERT_MSG(!"Invalid " #Name " enum value!!!", "value '%d'", static_cast<int>(value)))

// The protocol keeps 0 for "not set": a valid game value travels one higher,
// an invalid one as 0.
#define VANTOR_ENUM_TO_PROTO(Name, value, count)                                                             \
    (VANTOR_CHECK_ENUM(Name, value, count) ? static_cast<int>(value) + 1 : 0)
