// Helpers the unit and commander rankings share over lists of shared
// pointers to models that have a `getName()`. Pure functions: any thread
// that owns the lists may call them; the results share the list's models.
#pragma once

#include <algorithm>
#include <vector>

namespace ranking_tools {

// The first entry of each name, in the given order.
template <class Ptr> std::vector<Ptr> firstOfEachName(const std::vector<Ptr>& list) {
    std::vector<Ptr> kept;
    for (const Ptr& entry : list) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const Ptr& k) { return k->getName() == entry->getName(); });
        if (!seen)
            kept.push_back(entry);
    }
    return kept;
}

} // namespace ranking_tools
