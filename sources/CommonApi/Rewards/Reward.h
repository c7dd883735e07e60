// A reward: how many items a config grants and whether it was collected.
// Collecting hands it to the collector the rewards logic installs. Main
// thread only; a plain value, copied freely.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"

#include <cstddef>
#include <functional>

namespace gameAPI {

class Reward {
public:
    // What grants a collected reward's items.
    using Collector = std::function<void(const Reward&)>;

    // A missing element is reported and gives an empty reward; an array
    // gives one item per entry, a dictionary one item, anything else none.
    static Reward fromPlist(const plist::Elem& elem);
    // Installed at start-up by the rewards logic; empty removes it.
    static void setCollector(Collector collector);

    // Hands the reward to the collector and marks it collected; a second
    // collect is reported and grants nothing.
    bool collect();

    bool isEmpty() const { return mItemCount == 0; }
    size_t getNumItems() const { return mItemCount; }
    bool isCollected() const { return mIsCollected; }

private:
    size_t mItemCount = 0;
    bool mIsCollected = false;
};

} // namespace gameAPI
