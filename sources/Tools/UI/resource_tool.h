// The warning shown when the player cannot pay a cost: a dialog leading to a
// shop, the search for the missing resource, or a toast, with the sound of
// the missing kind. Main thread only.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <functional>
#include <vector>

namespace resource_tool {

// True when something was missing and a warning was given; false (nothing
// shown) when the player can pay every entry.
bool showNotEnoughtWarning(gameAPI::Resources cost);

// Whether the resource search knows ways to get a kind; the resources logic
// installs it at start-up, and without it no kind has any.
void setSearchHook(std::function<bool(gameAPI::resource::Type type)> hook);
bool hasSearchEntries(gameAPI::resource::Type type);

namespace testing {
// Every cost warned about since the last reset, oldest first.
const std::vector<gameAPI::Resources>& warnings();
void reset();
} // namespace testing

} // namespace resource_tool
