// The shop logics' soft checks, reported from the caller's file: an index
// into one of their lists, with the list's own wording, and a plain check;
// and the test of a server id used as a saved name's last part. Any thread;
// they only report.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cctype>

// True when the index is not negative; else its report.
#define SHOP_CHECK_NOT_NEGATIVE(index)                                                                       \
    ((index) >= 0 || TOLMAR_SOFT_ASSERT_MSG(!"(int)index"                                                    \
                                             " less than "                                                   \
                                             "0",                                                            \
                                            "value '%d'", (index)))

// True when 0 <= index < size; else the report naming `lastText`, the list's
// last index as written in the check ("(int)mPacks.size()-1").
#define SHOP_CHECK_INDEX(index, size, lastText)                                                              \
    (SHOP_CHECK_NOT_NEGATIVE(index) &&                                                                       \
     ((index) < static_cast<int>(size) || TOLMAR_SOFT_ASSERT_MSG(!"(int)index"                               \
                                                                  " greater than " lastText,                 \
                                                                 "value '%d'", (index))))

// The check text joins the expression to its tail without a space.
// clang-format off
#define SHOP_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

namespace shop::api {

// A server id that cannot nest or collide as the last part of a saved name:
// not empty, only letters, digits, '_' and '-'.
inline bool isSafeSavedNamePart(const String& id) {
    if (id.empty())
        return false;
    for (const char* c = id.data(); *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_' && *c != '-')
            return false;
    return true;
}

} // namespace shop::api
