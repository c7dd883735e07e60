// The soft checks of the game model whose report texts are the written
// expression: "Fail to" checks, and bound checks with the offending value.
// Any thread; nothing returned is owned.
#pragma once

#include "sources/CommonApi/range_report.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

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

namespace model_check {

// The front of a list: its first entries, for a range-for.
template <class Iterator> struct Front {
    Iterator first;
    Iterator last;
    Iterator begin() const { return first; }
    Iterator end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
};

// The first `bound` entries of a sized list with random access, such as a
// message's repeated field.
template <class Entries> auto firstOf(const Entries& entries, int bound) {
    const auto kept = std::clamp<std::ptrdiff_t>(std::ssize(entries), 0, std::max(bound, 0));
    return Front<decltype(std::begin(entries))>{std::begin(entries), std::begin(entries) + kept};
}

} // namespace model_check

// The first `bound` entries of an answer's list, which no screen shows more
// of; a longer list costs one report "<entries> greater than <bound>" with its
// size, and the entries past the bound are never looked at.
#define VANTOR_FIRST_NOT_ABOVE(entries, bound)                                                               \
    (static_cast<void>(std::ssize(entries) <= (bound) ||                                                     \
                       VANTOR_REPORT_GREATER(#entries, #bound, static_cast<int>(std::ssize(entries)))),      \
     model_check::firstOf(entries, bound))
