#include "sources/CommonApi/Commanders/CommandersInventory.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace gameAPI {
namespace {
bool commanderUidLess(const CommandersInventory::CommanderPtr& commander, uint32_t uid) {
    return commander->getUID() < uid;
}
} // namespace

void CommandersInventory::load(const proto_vantor::Commanders& message) {
    mCommanders.clear();
    for (const proto_vantor::Commander& entry : message.commanders()) {
        auto commander = std::make_shared<Commander>();
        if (!commander->load(entry)) {
            TOLMAR_SOFT_ASSERT(!"Fail to load commander, skip it...");
            continue;
        }
        const auto at =
            std::lower_bound(mCommanders.begin(), mCommanders.end(), commander->getUID(), commanderUidLess);
        if (!TOLMAR_SOFT_ASSERT(at == mCommanders.end() || (*at)->getUID() != commander->getUID()))
            continue;
        mCommanders.insert(at, std::move(commander));
    }
}

CommandersInventory::CommanderPtr CommandersInventory::getCommander(uint32_t uid) const {
    const auto at = std::lower_bound(mCommanders.begin(), mCommanders.end(), uid, commanderUidLess);
    return at != mCommanders.end() && (*at)->getUID() == uid ? *at : CommanderPtr();
}

std::vector<CommandersInventory::CommanderPtr> CommandersInventory::getGroup(uint32_t group) const {
    std::vector<CommanderPtr> found;
    const auto it = mGroups.find(group);
    if (it == mGroups.end())
        return found;
    for (uint32_t uid : it->second) {
        if (CommanderPtr commander = getCommander(uid))
            found.push_back(std::move(commander));
    }
    return found;
}

} // namespace gameAPI
