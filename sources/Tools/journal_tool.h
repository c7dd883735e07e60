// The tabs of the collection journal, as the popups that open it name them.
// A plain value; any thread.
#pragma once

#include <cstdint>

namespace journal_tool {

enum class FeatureType : int32_t { Units = 0, Medals = 1, Commanders = 2, Scientists = 3 };

} // namespace journal_tool
