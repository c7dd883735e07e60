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

// The resource search, above the toolkit, installs its calls at start-up;
// without them no kind has search places and opening the search does nothing.
struct SearchHooks {
    std::function<bool(gameAPI::resource::Type type)> hasSearchPlaces;
    // `isLacking`: opened because the player cannot pay.
    std::function<void(gameAPI::resource::Type type, bool isLacking)> openSearch;
};
void setSearchHooks(SearchHooks hooks);
bool hasSearchPlaces(gameAPI::resource::Type type);
void openSearch(gameAPI::resource::Type type, bool isLacking);

namespace testing {
// Every cost warned about since the last reset, oldest first.
const std::vector<gameAPI::Resources>& warnings();
void reset();
} // namespace testing

} // namespace resource_tool
