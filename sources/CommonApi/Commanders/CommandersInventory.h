// The least of the player's commanders inventory the player profile needs:
// commanders in ascending uid order loaded from the owner's state, the end of
// loading, lookup by uid and the commanders of a group. Main thread only;
// results are shared pointers the caller may keep.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"

#include <map>
#include <memory>
#include <vector>

namespace gameAPI {

class CommandersInventory {
public:
    using CommanderPtr = std::shared_ptr<Commander>;
    // The group whose commanders count in the formation power.
    static constexpr uint32_t kFormationGroup = 4;

    // Replaces the commanders; one that fails to load or repeats a uid is
    // reported and skipped.
    void load(const proto_vantor::Commanders& message);
    // The owner's inventory after the profile's whole load.
    void finishLoading() { mIsMain = true; }
    bool isMain() const { return mIsMain; }

    CommanderPtr getCommander(uint32_t uid) const;
    const std::vector<CommanderPtr>& getCommanders() const { return mCommanders; }

    // The uids a group holds, set by whoever arranges the group.
    void setGroup(uint32_t group, std::vector<uint32_t> uids) { mGroups[group] = std::move(uids); }
    // The held commanders of a group, in the group's order.
    std::vector<CommanderPtr> getGroup(uint32_t group) const;

private:
    std::vector<CommanderPtr> mCommanders;
    std::map<uint32_t, std::vector<uint32_t>> mGroups;
    bool mIsMain = false;
};

} // namespace gameAPI
