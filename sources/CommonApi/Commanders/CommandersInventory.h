// A set of commanders in ascending uid order: the player's own (the main
// inventory, with a capacity in slots and the commanders journal), or one of
// a battle or another player's profile; lookups, the strongest commanders of
// distinct kinds and the commanders that can be levelled up now. Main thread
// only; results are shared pointers or copies the caller may keep.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace proto_vantor {
class Commanders;
} // namespace proto_vantor

namespace gameAPI {

class CommandersInventory {
public:
    using CommanderPtr = std::shared_ptr<Commander>;
    // The group whose commanders count in the formation power.
    static constexpr uint32_t kFormationGroup = 4;

    // The capacity, then the commanders added to those already held.
    void load(const proto_vantor::Commanders& message);
    // Each commander is loaded without raising the uid counters; one that
    // fails or repeats a uid is reported and skipped. No capacity check, no
    // journal.
    void loadCommanders(const google::protobuf::RepeatedPtrField<proto_vantor::Commander>& commanders);
    // Only the main inventory enforces its capacity and journals new kinds.
    void setMain() { mIsMain = true; }
    bool isMain() const { return mIsMain; }

    // Stores a copy; false for a full main inventory or a uid already held.
    bool addCommander(const Commander& commander);
    // False, after a report, for an unknown uid.
    bool removeCommander(uint32_t uid);
    CommanderPtr getCommander(uint32_t uid) const;
    std::vector<CommanderPtr>
    getCommandersIf(const std::function<bool(const CommanderPtr&)>& predicate) const;
    const std::vector<CommanderPtr>& getCommanders() const { return mCommanders; }
    // Whether n more fit; always true for an inventory that is not main.
    bool canAdd(uint32_t n) const;
    int getCommanderSlots() const { return mCommanderSlots; }
    // 1..100 more slots for the main inventory; the sum saturates.
    void addCommanderSlots(uint32_t amount);

    // Temporary copies of the strongest commander of each kind, strongest
    // first, at most `count`.
    std::vector<Commander> getStrongestCommanders(uint32_t count) const;
    // The same pick as copies of the held commanders, uids kept: another
    // player's commanders take no uid of the player's own commanders.
    std::vector<Commander> getStrongestAsHeld(uint32_t count) const;
    // The uids the commander logic would level up now; the list is kept until
    // resetCaches (an empty list counts as not computed).
    std::vector<uint32_t> getCommandersToLevelUp(bool useCache);
    void resetCaches() { mLevelUpUids.clear(); }

    // The uids a group holds, set by whoever arranges the group.
    void setGroup(uint32_t group, std::vector<uint32_t> uids) { mGroups[group] = std::move(uids); }
    // The held commanders of a group, in the group's order.
    std::vector<CommanderPtr> getGroup(uint32_t group) const;

private:
    CommanderPtr _addCommander(const Commander& commander);
    std::vector<CommanderPtr> _strongestOfEachName(uint32_t count) const;
    void collectVyxLevelUps();
    void collectLevelUps();

    std::vector<CommanderPtr> mCommanders;
    int mCommanderSlots = 0;
    bool mIsMain = false;
    std::vector<uint32_t> mLevelUpUids;
    std::map<uint32_t, std::vector<uint32_t>> mGroups;
};

} // namespace gameAPI
