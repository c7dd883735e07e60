// The walk over an effect run list, shared by the effect base and its
// benchmark. Main thread only; the list owns its entries.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace battle::view::run_list {

// Updates every entry in order, re-reading the length at each step so that
// entries appended during the walk are reached in it, and drops each entry
// whose update answers false; the others keep their order. One pass moves
// each kept entry down once instead of shifting the tail at every drop.
// An entry is taken out of its slot while it updates, so one that nobody else
// holds is destroyed right at its drop, before the next entry updates; slots
// between the kept entries and the current one stay empty until the walk
// ends. A list emptied or refilled during an update ends the walk there.
template <class Entry, class Update> void update(std::vector<Entry>& list, Update&& updateOne) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Entry held = std::move(list[i]);
        const bool keep = updateOne(held);
        if (i >= list.size() || list[i])
            return;
        if (keep)
            list[kept++] = std::move(held);
    }
    list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
}

} // namespace battle::view::run_list
