// The player's own profile as a copy of it needs it: account, level, power
// and collections. The player profile installs the source at start-up.
// Main thread only; the collections stay the profile's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/UnitsInventory.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace gameAPI::own_profile {

struct Facts {
    String accountId;
    String displayName;
    String server;
    uint32_t level = 0;
    uint32_t avatar = 0;
    uint64_t power = 0;
    UnitsInventory* units = nullptr;
    std::shared_ptr<CommandersInventory> commanders;
    const Resources* resources = nullptr;
};

// Fills the facts; false without a loaded profile.
using Source = std::function<bool(Facts&)>;
// An empty source uninstalls.
void setSource(Source source);
// False without a source or a profile.
bool get(Facts& facts);

} // namespace gameAPI::own_profile
